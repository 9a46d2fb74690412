// htmldump [--tokens] [--chunk N] [--strict] [--option N=VALUE]... FILE   ("-" reads standard input)
// Reads UTF-8, writes the text into a document's tokenizer in pieces of N code units (default:
// one write) the way the host does, then finishes. --tokens prints one line per hand-off to the
// tree builder, the log lines among them, and the tokenizer's line number. --option sets parser
// option 1, 4 or 5 to a number, or adds the comma list VALUE to the names of option 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dom/Document.h"
#include "dom/HostLog.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/HTMLNames.h"
#include "html/parser/HTMLTokenizer.h"
#include "html/parser/RecordingTokenSink.h"
#include "options/engine_options.h"
#include "os/utf8_conversion.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/Threading.h"

namespace {

struct Arguments {
    bool tokens = false;
    bool strict = false;
    size_t chunk = 0;
    const char* file = nullptr;
    std::vector<std::pair<int, std::string>> options;
};

RecordingTokenSink* logRecorder;

int usage()
{
    std::fprintf(stderr, "usage: htmldump [--tokens] [--chunk N] [--strict] [--option N=VALUE]... FILE\n");
    return 64;
}

bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tokens")) {
            arguments.tokens = true;
        } else if (!std::strcmp(argv[i], "--strict")) {
            arguments.strict = true;
        } else if (!std::strcmp(argv[i], "--chunk") && i + 1 < argc) {
            char* end;
            const long size = std::strtol(argv[++i], &end, 10);
            if (*end || size <= 0)
                return false;
            arguments.chunk = static_cast<size_t>(size);
        } else if (!std::strcmp(argv[i], "--option") && i + 1 < argc) {
            const char* text = argv[++i];
            const char* equals = std::strchr(text, '=');
            const int option = equals ? std::atoi(text) : 0;
            if (option != 1 && option != 2 && option != 4 && option != 5)
                return false;
            arguments.options.emplace_back(option, equals + 1);
        } else if (!arguments.file) {
            arguments.file = argv[i];
        } else {
            return false;
        }
    }
    return arguments.file;
}

void setOptions(const Arguments& arguments)
{
    for (const auto& [option, value] : arguments.options) {
        if (option == 2) {
            kova::EngineOptions::instance().set(2, value.data(), static_cast<int>(value.size()));
            continue;
        }
        const int32_t number = std::atoi(value.c_str());
        kova::EngineOptions::instance().set(option, &number, sizeof number);
    }
}

bool readSource(const char* file, std::string& bytes)
{
    if (!std::strcmp(file, "-")) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void startUp()
{
    initializeThreading();
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    ParsedURL::initializeBlankURL();
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
        return usage();
    std::string bytes;
    if (!readSource(arguments.file, bytes)) {
        std::fprintf(stderr, "htmldump: cannot read %s\n", arguments.file);
        return 66;
    }
    if (!arguments.tokens) {
        std::fprintf(stderr, "htmldump: no tree builder yet\n");
        return 2;
    }
    startUp();
    setOptions(arguments);
    const std::u16string source = OS::wideFromUtf8(bytes);
    CountedPtr<Document> document = Document::create(nullptr, false);
    document->setParseMode(arguments.strict ? Document::Strict : Document::Compat);

    auto sink = std::make_unique<RecordingTokenSink>();
    RecordingTokenSink* recorder = sink.get();
    logRecorder = recorder;
    HostLog::install([](int level, const std::u16string& text, const char* file, int line) {
        logRecorder->recordLog(level, text, file, line);
    }, nullptr);
    {
        HTMLTokenizer tokenizer(document.get(), std::move(sink));
        recorder->setTokenizer(&tokenizer);
        const size_t chunk = arguments.chunk ? arguments.chunk : source.size();
        for (size_t at = 0; at < source.size(); at += chunk) {
            const size_t length = std::min(chunk, source.size() - at);
            tokenizer.write(SegmentedInput(String(source.data() + at, static_cast<unsigned>(length))), true);
            tokenizer.addToCounter(static_cast<int>(length));
        }
        tokenizer.finish(false);
        for (const std::string& line : recorder->lines())
            std::printf("%s\n", line.c_str());
        std::printf("line %d\n", tokenizer.lineNumber());
    }
    return 0;
}
