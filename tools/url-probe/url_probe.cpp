// url-probe BASE [REF]: parses BASE (and resolves REF against it) and prints one "name: value"
// line per part. Arguments are UTF-8; printed text is UTF-8 with null parts shown as "(null)".
#include <cstdio>
#include <string>

#include "os/utf8_conversion.h"
#include "platform/ParsedURL.h"
#include "platform/text/TextEncoding.h"

namespace {
String fromUTF8(const char* text) {
    std::u16string wide = OS::wideFromUtf8(text);
    return String(wide.data(), static_cast<unsigned>(wide.size()));
}

std::string toUTF8(const String& text) {
    if (text.isNull())
        return "(null)";
    if (text.isEmpty())
        return std::string();
    return OS::utf8FromWide(std::u16string(text.characters(), text.length()));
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
