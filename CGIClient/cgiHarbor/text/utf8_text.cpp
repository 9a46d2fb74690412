/*
 * Encodes UTF-16 unit by unit into a string, then copies it with its terminator into malloc
 * memory, which the owning class releases with free. Running out of memory in either step gives
 * null.
 */
#include "text/utf8_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "os/utf8_conversion.h"

char* Utf16ToUtf8(const char16_t* text) {
    if (!text)
        return nullptr;
    try {
        std::string bytes;
        for (const char16_t* unit = text; *unit; ++unit)
            OS::appendUtf8(bytes, *unit);
        auto* out = static_cast<char*>(std::malloc(bytes.size() + 1));
        if (out)
            std::memcpy(out, bytes.c_str(), bytes.size() + 1);
        return out;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Utf8Text::Utf8Text(const char16_t* text) : text_(Utf16ToUtf8(text)) {}

Utf8Text::~Utf8Text() { std::free(text_); }
