/*
 * Packs colour components into 32-bit ARGB values. RGB and HSL input both end in makeRGBA, which
 * clamps each component, while hexadecimal digits are packed directly because each is already in
 * range.
 */
#include "css/CSSColor.h"

#include "platform/ASCIICType.h"

namespace {
int clampComponent(int value) {
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

double clampFraction(double value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;  // NaN fails the first test
}

// Gives one channel's fraction, between t1 (low) and t2 (high). Callers pass a hue in 0..1 moved
// by at most a third, so one wrap by 1 is enough. The value climbs over the first sixth, stays at
// t2 up to a half, falls until two thirds and is t1 after that.
double hueValue(double t1, double t2, double x) {
    if (x < 0)
        x += 1;
    else if (x > 1)
        x -= 1;
    if (6 * x < 1)
        return t1 + (t2 - t1) * 6 * x;
    if (2 * x < 1)
        return t2;
    if (3 * x < 2)
        return t1 + (t2 - t1) * (2.0 / 3.0 - x) * 6;
    return t1;
}
}  // namespace

RGBA32 makeRGB(int red, int green, int blue) {
    return makeRGBA(red, green, blue, 255);
}

RGBA32 makeRGBA(int red, int green, int blue, int alpha) {
    // The casts come before the shifts, as 255 << 24 does not fit a signed int.
    return RGBA32(clampComponent(alpha)) << 24 | RGBA32(clampComponent(red)) << 16
         | RGBA32(clampComponent(green)) << 8 | RGBA32(clampComponent(blue));
}

RGBA32 makeRGBAFromHSLA(double hue, double saturation, double lightness, double alpha) {
    double h = clampFraction(hue);
    double s = clampFraction(saturation);
    double l = clampFraction(lightness);
    // t1 and t2 lie equally far from l. Hue 0, saturation 1 and lightness 0.5 give t2 = 1 and t1 =
    // 0, so red is 255, green and blue are 0.
    double t2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double t1 = 2 * l - t2;
    // The casts cut off the fraction: 0.5 * 255 = 127.5 becomes 127.
    return makeRGBA(static_cast<int>(hueValue(t1, t2, h + 1.0 / 3.0) * 255),
                    static_cast<int>(hueValue(t1, t2, h) * 255),
                    static_cast<int>(hueValue(t1, t2, h - 1.0 / 3.0) * 255),
                    static_cast<int>(clampFraction(alpha) * 255));
}

bool Color::parseHexColor(const Utf16Unit* characters, unsigned length, RGBA32& color) {
    if (length != 3 && length != 6)
        return false;
    RGBA32 spelled = 0;
    for (unsigned i = 0; i < length; ++i) {
        int digit = asciiDigitValue(characters[i]);
        if (digit >= 16)
            return false;
        spelled = spelled << 4 | RGBA32(digit);
    }
    if (length == 3) {
        RGBA32 red = spelled >> 8, green = spelled >> 4 & 0xF, blue = spelled & 0xF;
        // Times 17 doubles a hexadecimal digit, as 0xF * 17 = 0xFF; f80 becomes FF8800.
        spelled = red * 17 << 16 | green * 17 << 8 | blue * 17;
    }
    color = 0xFF000000 | spelled;
    return true;
}
