/*
 * Runs the text through iconv in pieces of up to 256 output bytes, stepping over units it rejects.
 */
#include "os/ansi_narrow.h"

#include <iconv.h>

#include <cerrno>

namespace OS {

std::string toAnsiNarrow(const std::u16string& text) {
    iconv_t converter = ::iconv_open("WINDOWS-1252", "UTF-16LE");
    // With no converter every unit becomes '?', so the length still matches the input's units.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string(text.size(), '?');
    std::string out;
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    size_t inLeft = text.size() * sizeof(char16_t);
    char buffer[256];
    while (inLeft > 0) {
        char* next = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = ::iconv(converter, &in, &inLeft, &next, &outLeft);
        // Kept before the result is looked at, because iconv may have converted good text ahead of
        // the unit it stopped at.
        out.append(buffer, static_cast<size_t>(next - buffer));
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // A unit the code page cannot hold, a lone surrogate or a cut pair: one '?' per unit.
        out += '?';
        in += sizeof(char16_t);
        inLeft -= inLeft >= sizeof(char16_t) ? sizeof(char16_t) : inLeft;
    }
    ::iconv_close(converter);
    return out;
}

}  // namespace OS
