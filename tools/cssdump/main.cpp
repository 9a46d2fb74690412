// cssdump --tokens [--entry sheet|rule|value|selector|media] [--lines] [--utf16le] [FILE]
// Reads CSS text (UTF-8, or raw UTF-16LE units with --utf16le) from FILE or standard input and
// prints the tokens of the buffer that the entry point builds around it, one a line, "EOF" last.
// With --lines each line starts with the line number after that token, counting from 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "css/parser/CSSTokenizer.h"
#include "css/parser/CSSTokenizerEntries.h"
#include "os/utf8_conversion.h"
#include "token_line.h"

namespace {

struct Options {
    bool tokens = false;
    bool lines = false;
    bool utf16le = false;
    const CSSEntryWrapper* entry = &cssSheetEntry();
    const char* file = nullptr;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!std::strcmp(argument, "--tokens"))
            options.tokens = true;
        else if (!std::strcmp(argument, "--lines"))
            options.lines = true;
        else if (!std::strcmp(argument, "--utf16le"))
            options.utf16le = true;
        else if (!std::strcmp(argument, "--entry") && i + 1 < argc)
            options.entry = findCSSEntryWrapper(argv[++i]);
        else if (argument[0] != '-' && !options.file)
            options.file = argument;
        else
            return false;
        if (!options.entry)
            return false;
    }
    return options.tokens;
}

bool readInput(const char* file, std::string& bytes) {
    if (!file) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Raw little-endian units; an odd last byte becomes U+FFFD.
std::u16string unitsFromUtf16le(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (bytes.size() % 2)
        units += u'\uFFFD';
    return units;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: cssdump --tokens [--entry sheet|rule|value|selector|media] [--lines] "
                             "[--utf16le] [FILE]\n");
        return 2;
    }
    std::string bytes;
    if (!readInput(options.file, bytes)) {
        std::fprintf(stderr, "cssdump: cannot read %s\n", options.file ? options.file : "standard input");
        return 1;
    }
    std::u16string text = options.utf16le ? unitsFromUtf16le(bytes) : OS::wideFromUtf8(bytes);
    CSSTokenizer tokenizer;
    tokenizer.setup(options.entry->prefix, text.data(), text.size(), options.entry->suffix);
    tokenizer.setLineNumber(1);
    do {
        tokenizer.nextToken();
        std::string line = tokenLine(tokenizer);
        if (options.lines)
            std::printf("%d %s\n", tokenizer.lineNumber(), line.c_str());
        else
            std::printf("%s\n", line.c_str());
    } while (tokenizer.kind());
    return 0;
}
