// A DECIMAL from its parts, for test tables.
#pragma once

#include "ado/variant.h"

inline DECIMAL decimalOf(uint64_t lo, uint8_t scale, bool negative = false, uint32_t hi = 0) {
    DECIMAL d;
    d.Lo64 = lo;
    d.Hi32 = hi;
    d.scale = scale;
    d.sign = negative ? DECIMAL_NEG : 0;
    return d;
}
