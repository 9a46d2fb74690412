// lumo-host: loads liblumo64.so, registers every callback slot, runs a file and prints each
// callback as one JSON object per line on standard output.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "lumo64.h"
#include "tools/lumo-host/document_walk.h"
#include "tools/lumo-host/host_options.h"
#include "tools/lumo-host/json_lines.h"
#include "tools/lumo-host/pattern_pack.h"
#include "tools/lumo-host/script_file.h"
#include "tools/lumo-host/script_kind.h"

using namespace lumohost;

namespace {

// One typed pointer for each export, null until load fills it; the other functions call through
// these without checking, so load must have returned true first.
struct Library {
#define LUMO_HOST_EXPORT(name) decltype(&::name) name = nullptr;
// The list serves twice, here for the fields and in load for the lookups, which keeps the two in
// step. Each name must be declared in lumo64.h and exported under the same spelling.
#define LUMO_HOST_EXPORTS(X)                                                                              \
    X(InitializeParser) X(FinalizeParser) X(SetParserOption) X(RegisterEvent) X(V8Initialize) X(V8Dispose) \
    X(V8InitWorker) X(V8CreateContext) X(V8EmulationScript) X(V8ClearContext) X(V8ReleaseWorker)               \
    X(CreateDocument) X(ReleaseDocument) X(IterateScriptElement) X(GetText) X(GetSrc) X(SetIsExecuted)         \
    X(IsExecuted) X(GetOnloadScript) X(GetLocationStdWStringURL) X(GetClickATagElementsIndex)                   \
    X(GetSubmitFormTagElementsIndex) X(IterateTagList) X(GetNodeAttr) X(IsNodeInDocument)
    LUMO_HOST_EXPORTS(LUMO_HOST_EXPORT)
};

// Held for a whole line with its newline and flush, so that lines printed from different threads
// cannot mix.
std::mutex outputMutex;
// Copied from the options in main, because onLog is a plain callback with no access to them.
int quietLogBelow = 0;
// Its address is passed to V8InitWorker; static storage keeps that address valid for the whole
// run.
int behaviorRoot = 0;
// The JSON lines go to a duplicate of the original standard output; descriptor 1 points at
// standard error while the library runs, so what the library prints itself stays off the stream.
FILE* jsonOut = stdout;

void printLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), jsonOut);
    std::fputc('\n', jsonOut);
    // Flushing after each line means that what was printed survives if the library later crashes
    // the process.
    std::fflush(jsonOut);
}

// When the duplicate or its stream cannot be made, jsonOut and descriptor 1 stay as they were, and
// the JSON still reaches standard output.
void separateLibraryOutput() {
    // Text still buffered in stdout has to leave before descriptor 1 changes its target, or it
    // would end up on standard error.
    std::fflush(stdout);
    const int duplicate = dup(1);
    FILE* stream = duplicate >= 0 ? fdopen(duplicate, "w") : nullptr;
    if (!stream)
        return;
    jsonOut = stream;
    // From here on, writes to descriptor 1 land on standard error, while jsonOut keeps the
    // original output through its own descriptor.
    dup2(2, 1);
}

// A null pointer prints as "", since building a std::string from null is undefined.
std::string cString(const char* text) { return jsonString(std::string(text ? text : "")); }

void onBehaviorReport(void*, const char* name, const char* objectName, std::vector<std::string>* args, intptr_t) {
    std::string line = "{\"slot\":0,\"name\":" + cString(name) + ",\"object\":" + cString(objectName) + ",\"args\":[";
    // A null args pointer is accepted and prints an empty array.
    for (size_t i = 0; args && i < args->size(); ++i) {
        if (i)
            line += ',';
        appendJsonString(line, (*args)[i]);
    }
    line += "]}";
    printLine(line);
}

int onScriptText(void*, const char* text, intptr_t, intptr_t) {
    printLine("{\"slot\":2,\"text\":" + cString(text) + "}");
    return 0;
}

void onEvaluationEnd(void*, intptr_t) { printLine("{\"slot\":3}"); }

// Only the length is reported; the text is not read and the output string is left as it came.
void onDecodeScript(const char16_t*, uint32_t length, std::u16string*, intptr_t) {
    printLine("{\"slot\":4,\"length\":" + std::to_string(length) + "}");
}

void onLog(int level, const char16_t* text, const char* file, int line, intptr_t) {
    // With the default threshold of 0, no message of level 0 or higher is dropped.
    if (level < quietLogBelow)
        return;
    printLine("{\"slot\":6,\"level\":" + std::to_string(level) + ",\"text\":" +
              jsonString(std::u16string(text ? text : u"")) + ",\"file\":" + cString(file) +
              ",\"line\":" + std::to_string(line) + "}");
}

// Answers with a fixed script, enough to show the round trip.
void onTranslateClass(const char*, uint32_t length, std::ostringstream* script) {
    // The length is also written into the answering script, so a length of 120 should come back as
    // the second argument of kova_report when the library runs it.
    printLine("{\"slot\":7,\"length\":" + std::to_string(length) + "}");
    *script << "kova_report('lumo-host.translated', '" << length << "');";
}

// Slots 1 and 5 are never called; registered all the same, like a real host does.
void onReservedSlot() { printLine("{\"slot\":-1}"); }

// A program at /opt/lumo/bin/lumo-host gives /opt/lumo/bin/../lib/liblumo64.so. If the link cannot
// be read, the bare name is returned and dlopen searches its usual places.
std::string libraryNextToProgram() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "liblumo64.so";
    std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/')) + "/../lib/liblumo64.so";
}

// Names each missing export on standard error before returning false. The library is never closed,
// so the pointers stay valid until the process ends; printDocumentWalk later opens the same path
// and gets this same loaded copy.
bool load(const std::string& path, Library* lib) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "lumo-host: cannot load %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    bool complete = true;
#define LUMO_HOST_RESOLVE(name)                                                       \
    lib->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));           \
    if (!lib->name) {                                                                 \
        std::fprintf(stderr, "lumo-host: %s lacks the export %s\n", path.c_str(), #name); \
        complete = false;                                                             \
    }
    LUMO_HOST_EXPORTS(LUMO_HOST_RESOLVE)
    return complete;
}

// The position in the array is the slot number, so the order must not change. The casts hide each
// callback's real parameters from the compiler, so a signature has to be checked by hand against
// what the library passes for that slot.
void registerAll(const Library& lib) {
    const LumoEventCallback callbacks[LUMO_EVENT_SLOT_COUNT] = {
        reinterpret_cast<LumoEventCallback>(onBehaviorReport), onReservedSlot,
        reinterpret_cast<LumoEventCallback>(onScriptText),     reinterpret_cast<LumoEventCallback>(onEvaluationEnd),
        reinterpret_cast<LumoEventCallback>(onDecodeScript),   onReservedSlot,
        reinterpret_cast<LumoEventCallback>(onLog),            reinterpret_cast<LumoEventCallback>(onTranslateClass),
    };
    for (int slot = 0; slot < LUMO_EVENT_SLOT_COUNT; ++slot)
        lib.RegisterEvent(slot, callbacks[slot], 0);
}

// Runs a script without a page: the worker gets no document, and its third argument is 1 where
// runPage passes 0. The context must exist before the script runs and is cleared before its worker
// is released.
int runJavaScript(const Library& lib, const std::u16string& script, int timeoutMs, const LumoPatternPack* pack) {
    lib.V8Initialize();
    LumoWorker* worker = lib.V8InitWorker(nullptr, &behaviorRoot, 1, pack, 1);
    if (!worker) {
        std::fprintf(stderr, "lumo-host: the library gave no worker\n");
        return 1;
    }
    lib.V8CreateContext(worker);
    lib.V8EmulationScript(worker, script.c_str(), timeoutMs);
    lib.V8ClearContext(worker);
    lib.V8ReleaseWorker(worker);
    return 0;
}

std::string jsonIndexes(const std::vector<int32_t>& indexes) {
    std::string text = "[";
    for (size_t i = 0; i < indexes.size(); ++i)
        text += (i ? "," : "") + std::to_string(indexes[i]);
    return text + "]";
}

std::string defaultPageURL(const std::string& file) {
    return "http://localhost/" + file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
}

// Fits the library's callback-plus-user-pointer style. The user pointer must be a std::vector of
// Item pointers with the same Item, because the cast cannot check it. The collected pointers
// remain the library's.
template <typename Item>
void collectInto(Item* item, void* user) {
    static_cast<std::vector<Item*>*>(user)->push_back(item);
}

// Gives an empty string for a null node and for any code but 0, so callers cannot tell a missing
// attribute from an empty one.
std::u16string attributeOf(const Library& lib, LumoNode* node, const char* name) {
    std::u16string value;
    if (!node || lib.GetNodeAttr(node, name, &value) != 0)
        value.clear();
    return value;
}

// Each script element not yet run, in document order, that is still in the document at its turn
// (a browser never runs one removed before): a VBScript or encoded one is printed and not run, one
// with only a src is printed instead, the others run. The elements' attributes and places come
// from the tag list of the same name, which holds the same elements in the same order (an element
// without its node counts as in the document).
void runScriptElements(const Library& lib, LumoDocument* document, LumoWorker* worker, int timeoutMs) {
    // Both lists are collected before any script runs, so the loop's vectors do not change while
    // scripts alter the document, and elements added by those scripts are not run here.
    std::vector<LumoScriptElement*> elements;
    std::vector<LumoNode*> nodes;
    lib.IterateScriptElement(document, collectInto<LumoScriptElement>, &elements);
    lib.IterateTagList(document, "script", collectInto<LumoNode>, &nodes);
    // With different counts the two lists cannot be paired by index. All nodes then become null,
    // which leaves type and language empty and skips the in-document test.
    if (nodes.size() != elements.size())
        nodes.assign(elements.size(), nullptr);
    for (size_t i = 0; i < elements.size(); ++i) {
        LumoScriptElement* element = elements[i];
        // Asked at each element's turn and not in advance, because an earlier script may have
        // removed it or had it marked as run.
        if (lib.IsExecuted(element) || (nodes[i] && lib.IsNodeInDocument(nodes[i]) != 1))
            continue;
        std::u16string text;
        std::u16string src;
        lib.GetText(element, &text);
        lib.GetSrc(element, &src);
        const std::u16string type = attributeOf(lib, nodes[i], "type");
        const std::u16string language = attributeOf(lib, nodes[i], "language");
        const ScriptKind kind = scriptKind(type, language, text);
        // Inline text wins over a src: an element with both runs its text, and the src line is
        // printed only when the text is empty. An element with neither still goes to
        // V8EmulationScript with an empty script.
        if (kind != ScriptKind::javaScript)
            printLine(std::string("{\"host\":\"") + (kind == ScriptKind::vbScript ? "vbscript" : "encoded") +
                      "\",\"type\":" + jsonString(type) + ",\"language\":" + jsonString(language) +
                      ",\"text\":" + jsonString(text) + "}");
        else if (text.empty() && !src.empty())
            printLine("{\"host\":\"src\",\"url\":" + jsonString(src) + "}");
        else
            lib.V8EmulationScript(worker, text.c_str(), timeoutMs);
        // Set for printed elements as well as for run ones, so the later walk shows them all as
        // executed. An element is still unmarked while its own script runs.
        lib.SetIsExecuted(element, 1);
    }
}

// A page: its document, a page worker and context, its script elements, the onload code, the
// page's facts, then the walk of the document as the scripts left it.
int runPage(const Library& lib, const std::string& libraryPath, const std::u16string& html, const std::string& url,
            int timeoutMs, const LumoPatternPack* pack, const WalkOptions& walk) {
    lib.V8Initialize();
    // The page goes in whole here; the chunk size in the walk options has an effect only in
    // walkDocument.
    LumoDocument* document = lib.CreateDocument(html.c_str(), static_cast<int>(html.size()), url.c_str());
    if (!document) {
        std::fprintf(stderr, "lumo-host: the library made no document\n");
        return 1;
    }
    // The worker is tied to the document, so the document is made first and released last.
    LumoWorker* worker = lib.V8InitWorker(document, &behaviorRoot, 0, pack, 1);
    if (!worker) {
        std::fprintf(stderr, "lumo-host: the library gave no worker\n");
        // No worker exists yet, so the document is all there is to give back.
        lib.ReleaseDocument(document);
        return 1;
    }
    lib.V8CreateContext(worker);
    runScriptElements(lib, document, worker, timeoutMs);
    std::u16string onload;
    // Read after the script elements have run, so that a handler they installed is included.
    lib.GetOnloadScript(document, &onload);
    if (!onload.empty())
        lib.V8EmulationScript(worker, onload.c_str(), timeoutMs);
    std::u16string location;
    // Location, clicks and submits are asked for after the onload code, because that code can
    // cause them too.
    lib.GetLocationStdWStringURL(document, &location);
    std::vector<int32_t> clicks;
    std::vector<int32_t> submits;
    lib.GetClickATagElementsIndex(document, &clicks);
    lib.GetSubmitFormTagElementsIndex(document, &submits);
    printLine("{\"host\":\"facts\",\"location\":" + jsonString(location) + ",\"onload\":" + jsonString(onload) +
              ",\"click\":" + jsonIndexes(clicks) + ",\"submit\":" + jsonIndexes(submits) + "}");
    // The result is not used: if the walk cannot find its exports it says so on standard error,
    // and the page still ends with status 0.
    printDocumentWalk(libraryPath, document, walk, printLine);
    // Teardown runs in reverse order of creation: context, worker, document.
    lib.V8ClearContext(worker);
    lib.V8ReleaseWorker(worker);
    lib.ReleaseDocument(document);
    return 0;
}

}  // namespace

// Exit status 2 stands for a bad command line, an unreadable input, a library that does not load
// or a refused option. Status 1 means the library failed later, for example by giving no document
// or worker.
int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr,
                     "lumo-host: %s\nusage: lumo-host [--timeout MS] [--option N=VALUE]... [--quiet-log LEVEL] "
                     "[--pack DIR | --pack-files DIR] [--url URL] [--lib PATH] [--html [--chunk N] [--attr NAME]...] FILE\n",
                     error.c_str());
        return 2;
    }
    quietLogBelow = options.quietLogBelow;
    // Declared in main so that the pointer from pack.pack() stays valid until the run is over.
    FolderPack pack;
    if (!options.packDir.empty() && !pack.load(options.packDir, options.packFileMode, &error)) {
        std::fprintf(stderr, "lumo-host: %s\n", error.c_str());
        return 2;
    }
    std::string bytes;
    if (!readFile(options.file, &bytes)) {
        std::fprintf(stderr, "lumo-host: cannot read %s\n", options.file.c_str());
        return 2;
    }
    Library lib;
    const std::string libraryPath = options.library.empty() ? libraryNextToProgram() : options.library;
    if (!load(libraryPath, &lib))
        return 2;
    // Options are sent in command-line order and before InitializeParser; a repeated option is
    // simply sent again. The first bad or refused one ends the program.
    for (const auto& [option, value] : options.parserOptions) {
        std::vector<unsigned char> raw;
        if (!parserOptionBytes(option, value, &raw)) {
            std::fprintf(stderr, "lumo-host: bad value for option %d: %s\n", option, value.c_str());
            return 2;
        }
        const int status = lib.SetParserOption(option, raw.data(), static_cast<int>(raw.size()));
        if (status != 0) {
            std::fprintf(stderr, "lumo-host: option %d refused (%d)\n", option, status);
            return 2;
        }
    }
    // Placed before the callbacks and the parser start, so that no JSON line is printed before the
    // streams are separated.
    separateLibraryOutput();
    // Registered before InitializeParser, so events raised during start-up already have their
    // callbacks.
    registerAll(lib);
    if (lib.InitializeParser() != 0) {
        std::fprintf(stderr, "lumo-host: InitializeParser failed\n");
        return 1;
    }
    const LumoPatternPack* patterns = options.packDir.empty() ? nullptr : pack.pack();
    const WalkOptions walk = { options.url, options.chunk, options.attrs };
    // --html comes first and overrides the file's kind: the page is parsed and walked, but none of
    // its scripts are run. Otherwise fileKind decides between a page with its scripts and a plain
    // script. An empty URL gets the localhost default only in the runPage case.
    const int status = options.html ? walkDocument(libraryPath, fromUtf8(bytes), walk, printLine)
                       : fileKind(options.file) == FileKind::page
                           ? runPage(lib, libraryPath, fromUtf8(bytes),
                                     options.url.empty() ? defaultPageURL(options.file) : options.url, options.timeoutMs,
                                     patterns, walk)
                           : runJavaScript(lib, fromUtf8(bytes), options.timeoutMs, patterns);
    // By now the chosen run has released its worker and document, so nothing of theirs is still in
    // use when the library shuts down.
    lib.FinalizeParser();
    lib.V8Dispose();
    return status;
}
