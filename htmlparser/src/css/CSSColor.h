// ARGB colours (alpha in the top byte) from CSS colour components and hexadecimal digits.
#pragma once

#include <cstdint>

#include "platform/String.h"

typedef uint32_t RGBA32;

// Each component is clamped to 0..255.
RGBA32 makeRGB(int red, int green, int blue);
RGBA32 makeRGBA(int red, int green, int blue, int alpha);
// Each argument is a fraction of 1, clamped to 0..1 (NaN counts as 0).
RGBA32 makeRGBAFromHSLA(double hue, double saturation, double lightness, double alpha);

class Color {
public:
    // Three or six hexadecimal digits and nothing else; on refusal `color` is left unchanged.
    static bool parseHexColor(const Utf16Unit* characters, unsigned length, RGBA32& color);
    static bool parseHexColor(const String& text, RGBA32& color) {
        return parseHexColor(text.characters(), text.length(), color);
    }
};
