/*
 * Orders variants of mixed types for sorting. Each value first gets a rank, and differing ranks
 * decide alone: empty and null, then numbers, text, byte arrays and the rest. Within a rank the
 * contents are compared, numbers of different types meeting as long doubles through numericValue.
 */
#include "ado/variant_order.h"

#include <cmath>

namespace {

enum Rank { NullRank, NumberRank, TextRank, BytesRank, OtherRank };

Rank rankOf(const Variant& value) {
    long double unused;
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL)
        return NullRank;
    // Called only to learn whether the type is numeric; the number itself is dropped.
    if (numericValue(value, unused))
        return NumberRank;
    if (value.vt() == VT_BSTR)
        return TextRank;
    return value.vt() == (VT_ARRAY | VT_UI1) ? BytesRank : OtherRank;
}

template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

bool numericValue(const Variant& value, long double& number) {
    switch (value.vt()) {
    case VT_I1:
        number = value.as<int8_t>();
        return true;
    case VT_UI1:
        number = value.as<uint8_t>();
        return true;
    case VT_I2:
        number = value.as<int16_t>();
        return true;
    case VT_UI2:
        number = value.as<uint16_t>();
        return true;
    case VT_I4:
    case VT_INT:
        number = value.as<int32_t>();
        return true;
    case VT_UI4:
    case VT_UINT:
        number = value.as<uint32_t>();
        return true;
    case VT_I8:
        number = value.as<int64_t>();
        return true;
    case VT_UI8:
        number = value.as<uint64_t>();
        return true;
    case VT_R4:
        number = value.as<float>();
        return true;
    case VT_R8:
    case VT_DATE:
        number = value.as<double>();
        return true;
    case VT_BOOL:
        // True counts as -1, so it sorts before false in ascending order.
        number = value.as<int16_t>() ? -1 : 0;
        return true;
    case VT_DECIMAL: {
        const DECIMAL& d = value.decVal();
        // The large factor is 2 to the 64th, the weight of Hi32 above Lo64. With Hi32 0, Lo64
        // 12345 and scale 2 the magnitude is 123.45.
        long double magnitude = (static_cast<long double>(d.Hi32) * 18446744073709551616.0L + d.Lo64) /
                                std::pow(10.0L, static_cast<long double>(d.scale));
        number = (d.sign & DECIMAL_NEG) ? -magnitude : magnitude;
        return true;
    }
    default:
        return false;
    }
}

int compareVariants(const Variant& a, const Variant& b) {
    Rank rankA = rankOf(a), rankB = rankOf(b);
    if (rankA != rankB)
        return threeWay(rankA, rankB);
    switch (rankA) {
    case NullRank:
        return 0;
    case NumberRank: {
        long double x = 0, y = 0;
        numericValue(a, x);
        numericValue(b, y);
        return threeWay(x, y);
    }
    case TextRank:
        // Compares UTF-16 code units, so case matters and "Z" comes before "a".
        return threeWay(a.bstrVal(), b.bstrVal());
    case BytesRank:
        return threeWay(a.arrayBytes(), b.arrayBytes());
    case OtherRank:
        break;
    }
    // Values of the last rank are ordered by type number alone; two of one type tie whatever they
    // hold.
    return threeWay(a.vt(), b.vt());
}
