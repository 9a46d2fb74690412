// url-probe BASE [REF]: parses BASE (and resolves REF against it) and prints one "name: value"
// line per part. Arguments are UTF-8; printed text is UTF-8 with null parts shown as "(null)".
#include <cstdio>
#include <string>

#include "platform/ParsedURL.h"
#include "platform/text/TextEncoding.h"

namespace {
String fromUTF8(const char* text) {
    String result("");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p++;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra ? 0x3F >> extra : 0x7F;
        for (; extra && (*p & 0xC0) == 0x80; --extra)
            c = c << 6 | (*p++ & 0x3F);
        Utf16Unit units[2];
        unsigned count = 1;
        if (c >= 0x10000) {
            units[0] = static_cast<Utf16Unit>(0xD800 + ((c - 0x10000) >> 10));
            units[1] = static_cast<Utf16Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
            count = 2;
        } else {
            units[0] = static_cast<Utf16Unit>(c);
        }
        result.append(units, count);
    }
    return result;
}

std::string toUTF8(const String& text) {
    if (text.isNull())
        return "(null)";
    std::string out;
    for (unsigned i = 0; i < text.length(); ++i) {
        uint32_t c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void print(const char* name, const String& value) {
    std::printf("%s: %s\n", name, toUTF8(value).c_str());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: url-probe BASE [REF [ENCODING]]\n");
        return 2;
    }
    ParsedURL base(fromUTF8(argv[1]));
    ParsedURL url = argc == 2 ? base
                  : argc == 3 ? ParsedURL(base, fromUTF8(argv[2]))
                              : ParsedURL(base, fromUTF8(argv[2]), TextEncoding(argv[3]));
    print("url", url.string());
    std::printf("valid: %d\n", url.isValid());
    print("protocol", url.protocol());
    print("user", url.user());
    print("host", url.host());
    std::printf("port: %u\n", url.port());
    print("path", url.path());
    print("query", url.query());
    print("fragment", url.fragmentIdentifier());
    print("pretty", url.prettyURL());
    return 0;
}
