// The number rules of the binary-data and canvas bindings. Every double that becomes an integer
// or a float goes through one of these; each range-tests before it casts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace WebCore {
namespace NumberRules {

// Truncated toward zero; NaN and values outside the int32 range give -2147483648.
inline int32_t truncateToInt32OrMin(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// The bits an integer element stores: NaN gives 0; otherwise truncated toward zero to 64 bits,
// where magnitudes of 2^63 and above (the infinities too) give 0.
inline uint64_t integerStoreBits(double x) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (!(x > -kTwoTo63 && x < kTwoTo63))
        return 0;
    return static_cast<uint64_t>(static_cast<int64_t>(x));
}

// The script int32 conversion: NaN and the infinities give 0, other numbers wrap modulo 2^32.
inline int32_t toInt32(double x) {
    if (!std::isfinite(x))
        return 0;
    constexpr double kTwoTo32 = 4294967296.0;
    double wrapped = std::fmod(std::trunc(x), kTwoTo32);
    if (wrapped < 0)
        wrapped += kTwoTo32;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

// Narrowed to a 32-bit float, rounding to nearest: NaN stays NaN, values that round beyond the
// float range become the infinity of their sign.
inline float narrowToFloat(double x) {
    // Halfway between the largest float and 2^128: from here on the rounding gives infinity.
    constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;
    if (std::isnan(x))
        return std::numeric_limits<float>::quiet_NaN();
    if (x >= kFloatOverflow)
        return std::numeric_limits<float>::infinity();
    if (x <= -kFloatOverflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// A canvas image size: narrowed to a float, NaN and sizes below 1 give 1, then truncated.
inline int32_t canvasImageSize(double x) {
    const float size = narrowToFloat(x);
    if (!(size >= 1.0f))
        return 1;
    return truncateToInt32OrMin(size);
}

// A pixel byte: not above 0 (NaN too) gives 0, above 255 gives 255, else rounded half up.
inline uint8_t pixelByte(double x) {
    if (!(x > 0))
        return 0;
    if (x > 255)
        return 255;
    return static_cast<uint8_t>(x + 0.5);
}

}  // namespace NumberRules
}  // namespace WebCore
