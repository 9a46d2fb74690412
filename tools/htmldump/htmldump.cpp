// htmldump [--tokens] [--chunk N] [--strict] [--option N=VALUE]... [tree options] FILE
// ("-" reads standard input). Reads UTF-8 and writes the text into a document's tokenizer in
// pieces of N code units (default: one write) the way the host does, then finishes.
// --tokens prints one line per hand-off to the tree builder, the log lines among them, and the
// tokenizer's line number. Otherwise it prints "#document" and the tree, a script element whose
// executed flag is set marked " executed", then one object-data line per entry of the document's
// OBJECT data, the log lines and what the recording script runner saw.
// --option sets parser option 1, 3, 4 or 5 to a number, or adds the comma list VALUE to the names
// of option 2. Tree options: --positions (" @pos" per node), --fragment (parsed as innerHTML
// parses), --as-written (written as by document.write, so scripts run), --decoded TEXT (the
// host's answer to encoded scripts), --no-frame, --terminating, --open (no finish), --summary
// (instead of the tree, one line with its number of elements and its deepest level).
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
#include "dom/DocumentFragment.h"
#include "dom/HostLog.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/HTMLDocument.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"
#include "html/parser/HTMLFragmentParsing.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"
#include "recording_script_runner.h"
#include "html/parser/RecordingTokenSink.h"
#include "html/parser/ScriptLanguages.h"
#include "options/engine_options.h"
#include "os/utf8_conversion.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/Threading.h"
#include "tree_format.h"

namespace {

// The command line as parsed. The file name points into argv, and a chunk of 0 means that --chunk
// was not given.
struct Arguments {
    bool tokens = false;
    bool strict = false;
    bool positions = false;
    bool fragment = false;
    bool asWritten = false;
    bool noFrame = false;
    bool terminating = false;
    bool open = false;
    bool summary = false;
    std::string decoded;
    size_t chunk = 0;
    const char* file = nullptr;
    std::vector<std::pair<int, std::string>> options;
};

// Null while a tree is dumped. When set, recordLog sends log messages here, so that they stand
// among the tokens in order of arrival.
RecordingTokenSink* logRecorder;

// Returns the exit status, so main can end with the call itself.
int usage()
{
    std::fprintf(stderr, "usage: htmldump [--tokens] [--chunk N] [--strict] [--option N=VALUE]... [--positions]\n"
                         "                [--fragment] [--as-written] [--decoded TEXT] [--no-frame] [--terminating]\n"
                         "                [--open] [--summary] FILE\n");
    return 64;
}

// False for a bad number, a second file name or no file at all. Options that take a value step the
// index past it.
bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tokens")) {
            arguments.tokens = true;
        } else if (!std::strcmp(argv[i], "--strict")) {
            arguments.strict = true;
        } else if (!std::strcmp(argv[i], "--positions")) {
            arguments.positions = true;
        } else if (!std::strcmp(argv[i], "--fragment")) {
            arguments.fragment = true;
        } else if (!std::strcmp(argv[i], "--as-written")) {
            arguments.asWritten = true;
        } else if (!std::strcmp(argv[i], "--no-frame")) {
            arguments.noFrame = true;
        } else if (!std::strcmp(argv[i], "--terminating")) {
            arguments.terminating = true;
        } else if (!std::strcmp(argv[i], "--open")) {
            arguments.open = true;
        } else if (!std::strcmp(argv[i], "--summary")) {
            arguments.summary = true;
        } else if (!std::strcmp(argv[i], "--decoded") && i + 1 < argc) {
            arguments.decoded = argv[++i];
        } else if (!std::strcmp(argv[i], "--chunk") && i + 1 < argc) {
            char* end;
            const long size = std::strtol(argv[++i], &end, 10);
            // The whole argument must be a positive number: "12x" stops at the x and is refused,
            // and an empty text reads as 0 and is refused too.
            if (*end || size <= 0)
                return false;
            arguments.chunk = static_cast<size_t>(size);
        } else if (!std::strcmp(argv[i], "--option") && i + 1 < argc) {
            const char* text = argv[++i];
            const char* equals = std::strchr(text, '=');
            // Without "=" the number becomes 0 and the range test refuses it, so equals is never
            // null where the value is taken from it. "2=a,b" gives option 2 with the value "a,b".
            const int option = equals ? std::atoi(text) : 0;
            if (option < 1 || option > 5)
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

// Each option is passed as raw bytes with a size, so the type used here must match the option:
// text for 2, one byte for 3, a 32-bit integer for the others. They are applied in command-line
// order.
void setOptions(const Arguments& arguments)
{
    for (const auto& [option, value] : arguments.options) {
        if (option == 2) {
            kova::EngineOptions::instance().set(2, value.data(), static_cast<int>(value.size()));
            continue;
        }
        const int32_t number = std::atoi(value.c_str());
        if (option == 3) {
            // Only the low eight bits are kept, so 256 would become 0.
            const unsigned char flag = static_cast<unsigned char>(number);
            kova::EngineOptions::instance().set(option, &flag, sizeof flag);
            continue;
        }
        kova::EngineOptions::instance().set(option, &number, sizeof number);
    }
}

bool readSource(const char* file, std::string& bytes)
{
    if (!std::strcmp(file, "-")) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    // Binary mode keeps line endings as they are in the file, since they are part of what the
    // tokenizer is given.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Prepares the engine's global tables. main calls this once, before it sets options or creates a
// document.
void startUp()
{
    initializeThreading();
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    ParsedURL::initializeBlankURL();
    HTMLParser::initializeStatics();
    initializeSupportedJavaScriptLanguages();
}

// Log lines of a tree dump, kept until the tree has been printed.
std::vector<std::string> logLines;

// The handler given to HostLog. Without a recorder it formats the message as "log LEVEL FILE:LINE
// TEXT", with the text escaped.
void recordLog(int level, const std::u16string& text, const char* file, int line)
{
    if (logRecorder) {
        logRecorder->recordLog(level, text, file, line);
        return;
    }
    logLines.push_back("log " + std::to_string(level) + " " + file + ":" + std::to_string(line) + " "
                       + treeformat::escaped(String(text.data(), static_cast<unsigned>(text.size()))));
}

// Each part brings its own leading space, so a node with nothing to tell adds nothing. An executed
// script at position 12 gives " executed @12".
std::string nodeSuffix(const Node* node, bool positions)
{
    std::string suffix;
    if (auto* script = dynamic_cast<const HTMLScriptElement*>(node); script && script->isExecuted())
        suffix += " executed";
    // A negative position means that the node has none to show.
    if (positions && node->sourcePosition() >= 0)
        suffix += " @" + std::to_string(node->sourcePosition());
    return suffix;
}

std::string quotedBytes(const std::string& bytes)
{
    // The length is passed explicitly, so the data is not measured by a terminating zero.
    return "\"" + treeformat::escaped(String(bytes.data(), static_cast<unsigned>(bytes.size()))) + "\"";
}

// Parses the source in one of three ways, then prints the result. --fragment wins over
// --as-written, and --chunk and --open count only for the plain way.
int dumpTree(const Arguments& arguments, const std::u16string& source)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->setParseMode(arguments.strict ? Document::Strict : Document::Compat);
    // Set up completely before parsing begins, because scripts may run during it. Being declared
    // after the document, the runner is destroyed before it.
    RecordingScriptRunner runner(document.get());
    runner.setHasFrame(!arguments.noFrame);
    runner.setTerminating(arguments.terminating);
    runner.setDecodedAnswer(OS::wideFromUtf8(arguments.decoded));
    const Node* root = document.get();
    CountedPtr<DocumentFragment> fragment;
    if (arguments.fragment) {
        fragment = DocumentFragment::create(document.get());
        parseHTMLDocumentFragment(String(source.data(), static_cast<unsigned>(source.size())), fragment.get());
        root = fragment.get();
    } else if (arguments.asWritten) {
        runner.documentWrite(source);
    } else {
        document->open();
        Tokenizer* tokenizer = document->tokenizer();
        // An empty source gives a piece size of 1, though the loop then does not run at all.
        const size_t chunk = arguments.chunk ? arguments.chunk : std::max<size_t>(source.size(), 1);
        // The last piece may be shorter: 10 code units with a chunk of 4 are written as 4, 4 and
        // 2, and the counter moves on by the same lengths after each write.
        for (size_t at = 0; at < source.size(); at += chunk) {
            const size_t length = std::min(chunk, source.size() - at);
            tokenizer->write(SegmentedInput(String(source.data() + at, static_cast<unsigned>(length))), true);
            tokenizer->addToCounter(static_cast<int>(length));
        }
        if (!arguments.open)
            tokenizer->finish(false);
    }
    // Printed with --summary as well, ahead of its one line.
    std::printf("%s\n", arguments.fragment ? "#document-fragment" : "#document");
    const bool positions = arguments.positions;
    if (arguments.summary) {
        const treeformat::TreeSize size = treeformat::treeSize(root);
        std::printf("elements %zu depth %zu\n", size.elements, size.depth);
    } else {
        std::fputs(
            treeformat::treeText(root, [positions](const Node* node) { return nodeSuffix(node, positions); }).c_str(),
            stdout);
    }
    // These follow the tree in a fixed order: object data, log lines, then the runner's lines.
    for (const std::string& data : document->objectDataList())
        std::printf("object-data %s\n", quotedBytes(data).c_str());
    for (const std::string& line : logLines)
        std::printf("%s\n", line.c_str());
    for (const std::string& line : runner.lines())
        std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
        return usage();
    std::string bytes;
    // Read before the engine starts, so an unreadable file ends the program early.
    if (!readSource(arguments.file, bytes)) {
        std::fprintf(stderr, "htmldump: cannot read %s\n", arguments.file);
        return 66;
    }
    startUp();
    setOptions(arguments);
    const std::u16string source = OS::wideFromUtf8(bytes);
    // Installed before either kind of document is created, so messages from parsing are caught.
    HostLog::install(&recordLog, nullptr);
    if (!arguments.tokens)
        return dumpTree(arguments, source);
    // Token mode from here on. Of the options, only --strict, --chunk and --option have an effect
    // on it.
    CountedPtr<Document> document = Document::create(nullptr, false);
    document->setParseMode(arguments.strict ? Document::Strict : Document::Compat);

    auto sink = std::make_unique<RecordingTokenSink>();
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
    // recorder at the same address.
    RecordingTokenSink* recorder = sink.get();
    logRecorder = recorder;
    {
        // The tokenizer takes over the sink, so the recorded lines and the line number are printed
        // inside this block, before the tokenizer is destroyed.
        HTMLTokenizer tokenizer(document.get(), std::move(sink));
        // Done before the first write, so the recorder knows its tokenizer when the first token
        // arrives.
        recorder->setTokenizer(&tokenizer);
        // For an empty source this is 0, which does no harm as the loop body is never entered.
        const size_t chunk = arguments.chunk ? arguments.chunk : source.size();
        for (size_t at = 0; at < source.size(); at += chunk) {
            const size_t length = std::min(chunk, source.size() - at);
            tokenizer.write(SegmentedInput(String(source.data() + at, static_cast<unsigned>(length))), true);
            tokenizer.addToCounter(static_cast<int>(length));
        }
        // Called without looking at --open, and before printing, so that what finishing hands to
        // the sink is among the lines.
        tokenizer.finish(false);
        for (const std::string& line : recorder->lines())
            std::printf("%s\n", line.c_str());
        std::printf("line %d\n", tokenizer.lineNumber());
    }
    return 0;
}
