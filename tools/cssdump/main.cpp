// cssdump [--quirks] [--detail] [--value PROPERTY | --selector | --media] [--utf16le] [FILE]
// cssdump --tokens [--entry sheet|rule|value|selector|media] [--lines] [--utf16le] [FILE]
// Reads CSS text (UTF-8, or raw UTF-16LE units with --utf16le) from FILE or standard input.
// Without --tokens the text is parsed, strict unless --quirks, in an HTML document: as a style
// sheet (each top-level rule's cssText a line; --detail adds each rule's declaration records and
// the document's flags), as a PROPERTY value (--detail adds its records), as a selector list or
// as a media text.
// With --tokens it prints the tokens of the buffer that the entry point builds around the text,
// one a line, "EOF" last; with --lines each line starts with the line number after that token.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "css/CSSStatics.h"
#include "css/parser/CSSTokenizer.h"
#include "css/parser/CSSTokenizerEntries.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/ElementFactory.h"
#include "html/HTMLNames.h"
#include "os/utf8_conversion.h"
#include "parsed_dump.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/Threading.h"
#include "token_line.h"

namespace {

enum class Mode { Sheet, Value, Selector, Media, Tokens };

struct Options {
    Mode mode = Mode::Sheet;
    bool lines = false;
    bool utf16le = false;
    ParsedDumpOptions parsed;
    std::string property;
    const CSSEntryWrapper* entry = &cssSheetEntry();
    const char* file = nullptr;
};

bool setMode(Options& options, Mode mode) {
    if (options.mode != Mode::Sheet)
        return false;
    options.mode = mode;
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    bool tokenOptions = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool known = true;
        if (!std::strcmp(argument, "--tokens"))
            known = setMode(options, Mode::Tokens);
        else if (!std::strcmp(argument, "--value") && i + 1 < argc)
            known = setMode(options, Mode::Value) && !(options.property = argv[++i]).empty();
        else if (!std::strcmp(argument, "--selector"))
            known = setMode(options, Mode::Selector);
        else if (!std::strcmp(argument, "--media"))
            known = setMode(options, Mode::Media);
        else if (!std::strcmp(argument, "--quirks"))
            options.parsed.strict = false;
        else if (!std::strcmp(argument, "--detail"))
            options.parsed.detail = true;
        else if (!std::strcmp(argument, "--lines"))
            tokenOptions = options.lines = true;
        else if (!std::strcmp(argument, "--utf16le"))
            options.utf16le = true;
        else if (!std::strcmp(argument, "--entry") && i + 1 < argc)
            known = tokenOptions = (options.entry = findCSSEntryWrapper(argv[++i])) != nullptr;
        else if (argument[0] != '-' && !options.file)
            options.file = argument;
        else
            known = false;
        if (!known)
            return false;
    }
    return !tokenOptions || options.mode == Mode::Tokens;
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

void dumpTokens(const Options& options, const std::u16string& text) {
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
}

// The process-wide tables that documents, elements and the CSS parser use.
void startUp() {
    initializeThreading();
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    ElementFactory::init();
    ParsedURL::initializeBlankURL();
    initializeCSSStatics();
}

void dumpParsed(const Options& options, const std::u16string& units) {
    startUp();
    String text(units.data(), static_cast<unsigned>(units.size()));
    switch (options.mode) {
    case Mode::Value:
        dumpValue(options.property, text, options.parsed);
        break;
    case Mode::Selector:
        dumpSelector(text, options.parsed);
        break;
    case Mode::Media:
        dumpMedia(text, options.parsed);
        break;
    default:
        dumpSheet(text, options.parsed);
        break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: cssdump [--quirks] [--detail] [--value PROPERTY | --selector | --media] "
                             "[--utf16le] [FILE]\n"
                             "       cssdump --tokens [--entry sheet|rule|value|selector|media] [--lines] "
                             "[--utf16le] [FILE]\n");
        return 2;
    }
    std::string bytes;
    if (!readInput(options.file, bytes)) {
        std::fprintf(stderr, "cssdump: cannot read %s\n", options.file ? options.file : "standard input");
        return 1;
    }
    std::u16string text = options.utf16le ? unitsFromUtf16le(bytes) : OS::wideFromUtf8(bytes);
    if (options.mode == Mode::Tokens)
        dumpTokens(options, text);
    else
        dumpParsed(options, text);
    return 0;
}
