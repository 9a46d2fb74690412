/*
 * Formats in narrow text first and derives the UTF-16 form from it, so the wide limit counts
 * converted units rather than UTF-8 bytes. A limit of 0 means no limit.
 */
#include "com/text_format.h"

#include <cstdio>
#include <vector>

#include "os/utf8_conversion.h"

namespace {

bool isHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }

}  // namespace

std::u16string widenBytes(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

std::string formatNarrowV(size_t maxBytes, const char* format, va_list arguments) {
    va_list measure;
    // vsnprintf uses up the list it is given, so measuring works on a copy and the second call
    // gets the untouched original.
    va_copy(measure, arguments);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    std::string out(buffer.data(), static_cast<size_t>(needed));
    if (maxBytes > 0 && out.size() > maxBytes - 1)
        out.resize(maxBytes - 1);
    return out;
}

std::u16string formatUtf16V(size_t maxUnits, const char* format, va_list arguments) {
    std::u16string out = OS::wideFromUtf8(formatNarrowV(0, format, arguments));
    if (maxUnits > 0 && out.size() > maxUnits - 1) {
        size_t keep = maxUnits - 1;
        // With maxUnits 4, keep is 3; if the third unit is a high surrogate, keep drops to 2 and
        // the whole pair goes.
        if (keep > 0 && isHigh(out[keep - 1]))
            --keep;  // never leave half a pair behind
        out.resize(keep);
    }
    return out;
}

std::u16string formatUtf16(size_t maxUnits, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::u16string out = formatUtf16V(maxUnits, format, arguments);
    va_end(arguments);
    return out;
}
