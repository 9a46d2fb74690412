/*
 * Walks a document held by the lumo64 library and prints what the library reports about it as JSON
 * lines. Both public functions fill their own WalkExports table through resolve, and printWalk
 * then runs a Walker over the document: nodes first, then script elements, then page facts.
 * walkDocument also creates the document, feeds it the remaining pieces before the walk and
 * releases it afterwards, while printDocumentWalk borrows a document and leaves it alive. Each
 * line is built whole before it goes to the caller's printer, so running out of memory cannot
 * leave half a line.
 */
#include "tools/lumo-host/document_walk.h"

#include <dlfcn.h>

#include <cstdio>
#include <new>
#include <string>

#include "lumo64.h"
#include "tools/lumo-host/json_lines.h"

namespace lumohost {

namespace {

// This one list produces both the fields of WalkExports and the dlsym lookups in resolve. A name
// added here must be declared in lumo64.h, which supplies its type, and becomes mandatory in the
// loaded library. The spelling is also the symbol looked up, so it has to match the export letter
// for letter.
#define WALK_EXPORTS(X)                                                                                         \
    X(CreateDocument) X(IncParseDocument) X(ReleaseDocument) X(GetRootNode) X(GetNextNode) X(GetNodeName)       \
    X(GetNodeAttr) X(GetNodeAttrCount) X(GetNodeContent) X(GetNodePosition) X(GetNodeType)                       \
    X(IterateScriptElement) X(GetText) X(OrignalInlineScript) X(GetSrc) X(IsExecuted) X(GetOnloadScript)         \
    X(GetOnBeforeEditFocusScript) X(GetLocationStdWStringURL) X(GetClickATagElementsIndex)                       \
    X(GetSubmitFormTagElementsIndex) X(ExtractBase64Contents)

struct WalkExports {
#define WALK_EXPORT(name) decltype(&::name) name = nullptr;
    WALK_EXPORTS(WALK_EXPORT)
};

// A missing export does not end the lookups, so one run names all that are absent before false is
// returned. The handle stays open because the pointers in *lib can be called only while the
// library is loaded.
bool resolve(const std::string& path, WalkExports* lib) {
    // RTLD_NOW makes an unresolved dependency fail here, with a message, instead of at the first
    // call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "lumo-host: cannot load %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    bool complete = true;
#define WALK_RESOLVE(name)                                                                \
    lib->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));               \
    if (!lib->name) {                                                                     \
        std::fprintf(stderr, "lumo-host: %s lacks the export %s\n", path.c_str(), #name); \
        complete = false;                                                                 \
    }
    WALK_EXPORTS(WALK_RESOLVE)
    return complete;
}

// Asked of each node in this order, ahead of the names in WalkOptions::attrs.
const char* const kFixedAttrs[] = { "id", "name", "src", "href", "data", "type", "language", "onload" };

// Bytes outside printable ASCII as \u00XX.
std::string printableBytes(const std::string& bytes) {
    std::string text = "\"";
    for (const unsigned char c : bytes) {
        char escape[8];
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        }
    }
    return text + "\"";
}

std::string indexList(const std::vector<int32_t>& indexes) {
    std::string text = "[";
    for (size_t i = 0; i < indexes.size(); ++i)
        text += (i ? "," : "") + std::to_string(indexes[i]);
    return text + "]";
}

// Lives for one walk and holds references only, so the export table, the options and the printer
// must outlive it.
class Walker {
public:
    Walker(const WalkExports& lib, const WalkOptions& options, const LinePrinter& print)
        : lib_(lib), options_(options), print_(print) {}

    // Depth-first walk without recursion: GetNextNode with 5 is used as the step down, 4 as the
    // step sideways and 0 as the step up, and depth follows the steps. For a root with children A
    // and C, where A holds B, the lines are root 0, A 1, B 2; B has nothing beside it, so the walk
    // climbs to A at depth 1, steps to C and prints it at 1.
    void nodes(LumoDocument* document) {
        LumoNode* root = lib_.GetRootNode(document);
        LumoNode* node = root;
        int depth = 0;
        while (node) {
            printNode(node, depth);
            if (LumoNode* child = lib_.GetNextNode(node, 5)) {
                node = child;
                ++depth;
                continue;
            }
            // Climbs until a node has a neighbour still to visit. The root is tested before asking
            // for a neighbour, so nodes beside the root are never entered.
            while (node && node != root) {
                if (LumoNode* next = lib_.GetNextNode(node, 4)) {
                    node = next;
                    break;
                }
                node = lib_.GetNextNode(node, 0);
                --depth;
            }
            // Back at the root, everything below it has been printed; without this exit the root
            // would be printed again and the walk would start over. A root without children also
            // leaves here.
            if (node == root)
                break;
        }
    }

    void scripts(LumoDocument* document) {
        // The lambda captures nothing, so that it converts to a plain function pointer; the walker
        // travels through the user argument instead.
        lib_.IterateScriptElement(
            document, [](LumoScriptElement* element, void* user) { static_cast<Walker*>(user)->printScript(element); },
            this);
    }

    void facts(LumoDocument* document) {
        textLine("onload", document, lib_.GetOnloadScript);
        textLine("onbeforeeditfocus", document, lib_.GetOnBeforeEditFocusScript);
        textLine("location", document, lib_.GetLocationStdWStringURL);
        indexLine("clicked", document, lib_.GetClickATagElementsIndex);
        indexLine("submitted", document, lib_.GetSubmitFormTagElementsIndex);
        std::vector<std::string> contents;
        // The extracted contents are treated as raw bytes and not as text, hence printableBytes
        // for each of them.
        const int code = lib_.ExtractBase64Contents(document, &contents);
        std::string line = "{\"walk\":\"base64\",\"code\":" + std::to_string(code) + ",\"contents\":[";
        for (size_t i = 0; i < contents.size(); ++i)
            line += (i ? "," : "") + printableBytes(contents[i]);
        print_(line + "]}");
    }

private:
    void printNode(LumoNode* node, int depth) {
        std::u16string name;
        lib_.GetNodeName(node, &name);
        std::string line = "{\"walk\":\"node\",\"depth\":" + std::to_string(depth) +
                           ",\"type\":" + std::to_string(lib_.GetNodeType(node)) + ",\"name\":" + jsonString(name) +
                           ",\"position\":" + std::to_string(lib_.GetNodePosition(node)) +
                           ",\"attrs\":" + std::to_string(lib_.GetNodeAttrCount(node));
        std::u16string content;
        // The content key appears only on code 0, which lets a reader tell a node without content
        // from one whose content is empty.
        if (lib_.GetNodeContent(node, &content) == 0)
            line += ",\"content\":" + jsonString(content);
        // Members are collected apart from the line, so that the comma test sees only attributes
        // and the whole "attr" object can be left out when none was answered.
        std::string attrs;
        // An attribute is printed for code 0 and for -14; with any other code it is left out. The
        // value starts empty for each attribute, so nothing carries over from the one before.
        auto addAttr = [&](const std::string& attr) {
            std::u16string value;
            const int code = lib_.GetNodeAttr(node, attr.c_str(), &value);
            if (code == 0 || code == -14)
                attrs += (attrs.empty() ? "" : ",") + jsonString(attr) + ":" + jsonString(value);
        };
        for (const char* attr : kFixedAttrs)
            addAttr(attr);
        for (const std::string& attr : options_.attrs)
            addAttr(attr);
        if (!attrs.empty())
            line += ",\"attr\":{" + attrs + "}";
        print_(line + "}");
    }

    void printScript(LumoScriptElement* element) {
        std::u16string text;
        std::u16string original;
        std::u16string src;
        lib_.GetText(element, &text);
        lib_.OrignalInlineScript(element, &original);
        // Here -14 means no src and prints null, while an empty src with another code prints as
        // "".
        const bool hasSrc = lib_.GetSrc(element, &src) != -14;
        print_("{\"walk\":\"script\",\"text\":" + jsonString(text) + ",\"original\":" + jsonString(original) +
               ",\"src\":" + (hasSrc ? jsonString(src) : std::string("null")) +
               ",\"executed\":" + std::to_string(lib_.IsExecuted(element)) + "}");
    }

    // Export is deduced from the table's pointer type, so exports with different signatures can
    // share this as long as they take the document and a string to fill. The code is printed
    // beside the text, so a failed call still gives a line.
    template <typename Export>
    void textLine(const char* kind, LumoDocument* document, Export exported) {
        std::u16string text;
        const int code = exported(document, &text);
        print_("{\"walk\":\"" + std::string(kind) + "\",\"code\":" + std::to_string(code) +
               ",\"text\":" + jsonString(text) + "}");
    }

    // The counterpart of textLine for exports that fill a vector of indexes; an empty vector
    // prints as [].
    template <typename Export>
    void indexLine(const char* kind, LumoDocument* document, Export exported) {
        std::vector<int32_t> indexes;
        const int code = exported(document, &indexes);
        print_("{\"walk\":\"" + std::string(kind) + "\",\"code\":" + std::to_string(code) +
               ",\"indexes\":" + indexList(indexes) + "}");
    }

    const WalkExports& lib_;
    const WalkOptions& options_;
    const LinePrinter& print_;
};

// Made at start-up: a page can leave the address space too full for the walk's own texts.
const std::string kOutOfMemoryLine = "{\"walk\":\"out of memory\"}";

// A walk that runs out of memory ends with a line that says so.
void printWalk(const WalkExports& lib, LumoDocument* document, const WalkOptions& options, const LinePrinter& printLine) {
    // Lines printed before the failure stay valid output. Because the exception ends here,
    // walkDocument still goes on to release its document.
    try {
        Walker walker(lib, options, printLine);
        walker.nodes(document);
        walker.scripts(document);
        walker.facts(document);
    } catch (const std::bad_alloc&) {
        printLine(kOutOfMemoryLine);
    }
}

}  // namespace

bool printDocumentWalk(const std::string& libraryPath, LumoDocument* document, const WalkOptions& options,
                       const LinePrinter& printLine) {
    // The path should name the library that made the document: dlopen then returns the copy
    // already loaded, and the document pointer means the same thing to both tables.
    WalkExports lib;
    if (!resolve(libraryPath, &lib))
        return false;
    // A walk cut short by lack of memory still counts as true, since its last line reports it.
    printWalk(lib, document, options, printLine);
    return true;
}

int walkDocument(const std::string& libraryPath, const std::u16string& html, const WalkOptions& options,
                 const LinePrinter& printLine) {
    WalkExports lib;
    if (!resolve(libraryPath, &lib))
        return 1;
    // With 10 units and a chunk of 4, CreateDocument gets 4, and the loop below feeds 4 at offset
    // 4 and 2 at offset 8.
    const size_t first = options.chunk ? std::min(options.chunk, html.size()) : html.size();
    LumoDocument* document = lib.CreateDocument(html.c_str(), static_cast<int>(first),
                                                options.url.empty() ? nullptr : options.url.c_str());
    if (!document) {
        std::fprintf(stderr, "lumo-host: the library made no document\n");
        return 1;
    }
    // With a chunk of 0, first equals the text's size and the loop never runs, which matters
    // because a step of 0 would not advance.
    for (size_t at = first; at < html.size(); at += options.chunk) {
        const size_t length = std::min(options.chunk, html.size() - at);
        lib.IncParseDocument(html.c_str() + at, static_cast<int>(length), document);
    }
    printWalk(lib, document, options, printLine);
    // The release comes after the walk because the walk reads nodes and scripts belonging to the
    // document.
    printLine("{\"walk\":\"released\",\"code\":" + std::to_string(lib.ReleaseDocument(document)) + "}");
    return 0;
}

}  // namespace lumohost
