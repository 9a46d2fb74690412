// The process-wide primitive values: small integers of unit types 0..5, keywords, colours.
// Filled on first use by the thread doing CSS work; emptied by release().
#pragma once

#include <cstdint>

#include "css/CSSPrimitiveValue.h"

class CSSValueCaches {
public:
    static constexpr int cachedIntegerLimit = 128;  // integers 0..127
    static constexpr int cachedIntegerUnits = 6;    // unit types 0..5
    static constexpr unsigned colorMapLimit = 512;

    // Null when the number or its unit is not cached.
    static CountedPtr<CSSPrimitiveValue> number(double number, CSSPrimitiveValue::UnitTypes unit);
    // Null for ids outside 0..474.
    static CountedPtr<CSSPrimitiveValue> identifier(int id);
    static CountedPtr<CSSPrimitiveValue> color(uint32_t argb);
    static unsigned colorMapSize();
    // The "attr(" prefix of attr values.
    static const String& attrPrefix();

    // Drops every cached value (values already handed out stay valid) and the attr prefix.
    static void release();
};
