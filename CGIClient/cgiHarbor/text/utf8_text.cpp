#include "text/utf8_text.h"

#include <cstdlib>

char* Utf16ToUtf8(const char16_t* text) {
    if (!text)
        return nullptr;
    size_t length = 0;
    while (text[length])
        ++length;
    auto* out = static_cast<unsigned char*>(std::malloc(length * 3 + 1));
    if (!out)
        return nullptr;
    unsigned char* p = out;
    for (size_t i = 0; i < length; ++i) {
        unsigned u = text[i];
        if (u < 0x80) {
            *p++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (u >> 6 & 0x1F));
            *p++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            *p++ = static_cast<unsigned char>(0xE0 | (u >> 12 & 0x0F));
            *p++ = static_cast<unsigned char>(0x80 | (u >> 6 & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    *p = 0;
    return reinterpret_cast<char*>(out);
}

Utf8Text::Utf8Text(const char16_t* text) : text_(Utf16ToUtf8(text)) {}

Utf8Text::~Utf8Text() { std::free(text_); }
