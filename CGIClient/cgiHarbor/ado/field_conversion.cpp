/*
 * Turns a variant into a whole number or text according to its type tag. The three whole-number
 * getters first go through one shared step, which settles empty, null, real and decimal values;
 * what it declines reaches their own readings of the stored bytes. The text getter has its own
 * switch and relies on numericValue for reals and decimals and on CADOVariant for dates.
 */
#include "ado/field_conversion.h"

#include <cmath>
#include <limits>

#include "ado/ado_variant.h"
#include "ado/variant_order.h"
#include "com/text_format.h"
#include "standins/chronel/chronel.h"

namespace {

constexpr int kDateUnits = 32;

// Real and decimal values as whole numbers of the target type: truncated, clamped to its range.
template <class T>
bool realAsWhole(const Variant& value, T& whole) {
    // numericValue would also accept dates, booleans and integers; they are declined here so that
    // each getter's own reading applies.
    if (value.vt() != VT_R4 && value.vt() != VT_R8 && value.vt() != VT_DECIMAL)
        return false;
    long double number = 0;
    numericValue(value, number);
    number = std::trunc(number);
    // NaN fails both limit tests below and has no defined cast to an integer, so it is settled
    // first. For int32_t, 3e9 gives 2147483647 and -2.7 gives -2; for uint32_t, -2.7 gives 0.
    if (std::isnan(number))
        whole = 0;
    else if (number <= static_cast<long double>(std::numeric_limits<T>::min()))
        whole = std::numeric_limits<T>::min();
    else if (number >= static_cast<long double>(std::numeric_limits<T>::max()))
        whole = std::numeric_limits<T>::max();
    else
        whole = static_cast<T>(number);
    return true;
}

// What every whole-number getter reads alike: the default for empty and null values, and the
// whole part of real and decimal values.
template <class T>
bool sharedReading(const Variant& value, T defaultValue, T& result) {
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL) {
        result = defaultValue;
        return true;
    }
    return realAsWhole(value, result);
}

std::u16string fixedTen(long double number) { return formatUtf16(0, "%10.10Lf", number); }

std::u16string dateText(const Variant& value) {
    int32_t time = 0;
    // A date without an absolute time is shown as time 0 instead of failing, so a VT_DATE still
    // yields text.
    if (!ADOHelper::CADOVariant(value).GetAbsoluteTime(time))
        time = 0;
    char16_t buffer[kDateUnits] = {};
    _vxGetDateChronelW(time, buffer, kDateUnits, CHRONEL_DATE_TIME, CHRONEL_LOCAL_TIME | 1);
    return buffer;
}

}  // namespace

int32_t FieldAsLong(const Variant& value, int32_t defaultValue) {
    int32_t result;
    // The result is uninitialised until this returns true, so it must not be read on the path
    // below.
    if (sharedReading(value, defaultValue, result))
        return result;
    switch (value.vt()) {
    case VT_UI1:
        return value.as<uint8_t>();
    case VT_I4:
    case VT_INT:
        return value.as<int32_t>();
    case VT_BOOL:
        return value.as<int16_t>() ? -1 : 0;
    default:  // VT_I2 and every other type: the low 16 bits, sign-extended
        return value.as<int16_t>();
    }
}

int32_t FieldAsInt(const Variant& value, int32_t defaultValue) {
    int32_t result;
    if (sharedReading(value, defaultValue, result))
        return result;
    switch (value.vt()) {
    case VT_I2:
        return value.as<int16_t>();
    case VT_UI2:
        return value.as<uint16_t>();
    default:
        // A narrower scalar has zeros above its own bytes, so a VT_UI1 of 200 still reads as 200.
        return value.as<int32_t>();
    }
}

uint32_t FieldAsDWord(const Variant& value, uint32_t defaultValue) {
    uint32_t result;
    // The four bytes are taken without sign extension: a VT_I2 of -1 gives 65535, a VT_I4 of -1
    // gives 4294967295.
    return sharedReading(value, defaultValue, result) ? result : value.as<uint32_t>();
}

bool FieldAsString(const Variant& value, std::u16string& text, const std::u16string& defaultValue) {
    long double number = 0;
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        text = defaultValue;
        return true;
    case VT_I2:
        text = formatUtf16(0, "%d", value.as<int16_t>());
        return true;
    case VT_UI1:
        text = formatUtf16(0, "%u", value.as<uint8_t>());
        return true;
    case VT_I4:
    case VT_INT:
        text = formatUtf16(0, "%d", value.as<int32_t>());
        return true;
    case VT_UI4:
        text = formatUtf16(0, "%u", value.as<uint32_t>());
        return true;
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL:
        numericValue(value, number);
        text = fixedTen(number);
        return true;
    case VT_DATE:
        text = dateText(value);
        return true;
    case VT_BSTR:
        text = value.bstrVal();
        return true;
    case VT_BOOL:
        // Only the exact VARIANT_TRUE counts as "T", whereas FieldAsLong takes any nonzero value
        // as true.
        text = value.as<int16_t>() == VARIANT_TRUE ? u"T" : u"F";
        return true;
    default:
        return false;
    }
}
