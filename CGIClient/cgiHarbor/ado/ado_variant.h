// A variant holder of the database layer that can give its value as a 32-bit time.
#pragma once

#include <cstdint>

#include "ado/variant.h"

namespace ADOHelper {

class CADOVariant {
public:
    CADOVariant() = default;
    CADOVariant(const Variant& value) : value_(value) {}
    virtual ~CADOVariant() = default;
    CADOVariant(const CADOVariant&) = default;
    CADOVariant& operator=(const CADOVariant&) = default;
    CADOVariant& operator=(const Variant& value) {
        value_ = value;
        return *this;
    }

    const Variant& value() const { return value_; }

    // Seconds since 1970 of an empty or null value (0), a 32-bit integer, or a date taken as
    // local time; false and time untouched for any other type.
    bool GetAbsoluteTime(int32_t& time) const;

private:
    Variant value_;
};

// An OLE date as local time in seconds since 1970, or -1 when it cannot be shown in 32 bits.
int32_t DateToTime(DATE date);

}  // namespace ADOHelper
