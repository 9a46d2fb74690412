// codec-probe decode ENCODING HEXBYTES        prints the code units as hex, one per line group
// codec-probe encode ENCODING HEXUNITS [MODE] prints the bytes as hex (MODE 0, 1 or 2)
// Hex input is whitespace-separated; bytes are two digits, units up to four. A null result prints
// "null"; the canonical name of the encoding comes first ("invalid" when it has none).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/TextEncoding.h"

namespace {
std::vector<unsigned> readHex(const char* text) {
    std::vector<unsigned> values;
    const char* p = text;
    while (*p) {
        char* end;
        unsigned long value = std::strtoul(p, &end, 16);
        if (end == p) {
            ++p;
            continue;
        }
        values.push_back(static_cast<unsigned>(value));
        p = end;
    }
    return values;
}

// Prints "null" for a null result, else each value of |text| in hex of |digits| digits.
template <typename Unit, typename Text>
void printHex(const Text& text, const Unit* values, int digits) {
    if (text.isNull()) {
        std::printf("null\n");
        return;
    }
    for (unsigned i = 0; i < text.length(); ++i)
        std::printf(i ? " %0*X" : "%0*X", digits, static_cast<unsigned>(values[i]));
    std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (std::strcmp(argv[1], "decode") && std::strcmp(argv[1], "encode"))) {
        std::fprintf(stderr, "usage: codec-probe decode|encode ENCODING HEX [MODE]\n");
        return 2;
    }
    TextEncoding encoding(argv[2]);
    std::printf("encoding: %s\n", encoding.isValid() ? encoding.name() : "invalid");
    std::vector<unsigned> values = readHex(argv[3]);
    if (!std::strcmp(argv[1], "decode")) {
        std::string bytes(values.begin(), values.end());
        String text = encoding.decode(bytes.data(), bytes.size());
        printHex(text, text.characters(), 4);
        return 0;
    }
    std::vector<Utf16Unit> units(values.begin(), values.end());
    UnencodableMode mode = static_cast<UnencodableMode>(argc == 5 ? std::atoi(argv[4]) : 0);
    NarrowString bytes = encoding.encode(units.data(), units.size(), mode);
    printHex(bytes, reinterpret_cast<const unsigned char*>(bytes.data()), 2);
    return 0;
}
