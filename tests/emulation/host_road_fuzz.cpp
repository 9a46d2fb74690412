// A fuzz-chosen page run as a host runs it: its document, a page worker and context, each script
// element still in the document at its turn (read, run or passed over, marked), the onload code,
// the page's facts, the walk of every node, and the release in the order the first byte chooses.
// Never a crash, a leak, a handle still answered after its document's release, or an in-document
// answer other than the parent chain's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lumo64.h"
#include "tests/emulation/v8bindings/support/EngineLeakSuppressions.h"
#include "tools/lumo-host/script_kind.h"

namespace {

int behaviorRoot;
constexpr int kTimeoutMs = 500;

void ignoreReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {}

template <typename Item>
void collect(Item* item, void* user) {
    static_cast<std::vector<Item*>*>(user)->push_back(item);
}

std::u16string attribute(LumoNode* node, const char* name) {
    std::u16string value;
    if (GetNodeAttr(node, name, &value) != 0)
        value.clear();
    return value;
}

// The library's answer for each node, which must be its parent chain's, whatever the scripts
// did to the tree since the last answers.
void expectInDocumentAnswers(LumoDocument* document, const std::vector<LumoNode*>& nodes) {
    for (LumoNode* node : nodes) {
        LumoNode* top = node;
        while (LumoNode* parent = GetNextNode(top, 0))
            top = parent;
        if (node && IsNodeInDocument(node) != (top == GetRootNode(document) ? 1 : 0))
            std::abort();
    }
}

void runScriptElements(LumoDocument* document, LumoWorker* worker, std::vector<LumoScriptElement*>& elements) {
    std::vector<LumoNode*> nodes;
    IterateScriptElement(document, collect<LumoScriptElement>, &elements);
    IterateTagList(document, "script", collect<LumoNode>, &nodes);
    if (nodes.size() != elements.size())
        nodes.assign(elements.size(), nullptr);
    for (size_t i = 0; i < elements.size(); ++i) {
        LumoScriptElement* element = elements[i];
        expectInDocumentAnswers(document, nodes);
        if (IsExecuted(element) || (nodes[i] && IsNodeInDocument(nodes[i]) != 1))
            continue;
        std::u16string text;
        std::u16string src;
        std::u16string original;
        GetText(element, &text);
        GetSrc(element, &src);
        OrignalInlineScript(element, &original);
        const lumohost::ScriptKind kind =
            lumohost::scriptKind(attribute(nodes[i], "type"), attribute(nodes[i], "language"), text);
        if (kind == lumohost::ScriptKind::javaScript && !(text.empty() && !src.empty()))
            V8EmulationScript(worker, text.c_str(), kTimeoutMs);
        if (SetIsExecuted(element, 1) != 0 || !IsExecuted(element))
            std::abort();
    }
}

void readFacts(LumoDocument* document, LumoWorker* worker) {
    std::u16string text;
    GetOnloadScript(document, &text);
    if (!text.empty())
        V8EmulationScript(worker, text.c_str(), kTimeoutMs);
    GetOnBeforeEditFocusScript(document, &text);
    GetLocationStdWStringURL(document, &text);
    std::vector<int32_t> indexes;
    GetClickATagElementsIndex(document, &indexes);
    GetSubmitFormTagElementsIndex(document, &indexes);
    std::vector<std::string> contents;
    ExtractBase64Contents(document, &contents);
}

void readScript(LumoScriptElement* element, void*) {
    std::u16string text;
    GetText(element, &text);
    OrignalInlineScript(element, &text);
    GetSrc(element, &text);
    IsExecuted(element);
}

// Every node in document order, read through each node export.
void walk(LumoDocument* document) {
    std::u16string text;
    for (LumoNode* node = GetRootNode(document); node; node = GetNextNode(node, 2)) {
        GetNodeName(node, &text);
        GetNodeContent(node, &text);
        for (const char* name : { "id", "src", "type", "language", "onload" })
            GetNodeAttr(node, name, &text);
        GetNodeAttrCount(node);
        GetNodePosition(node);
        GetNodeType(node);
        GetNextNode(node, 5);
    }
    IterateScriptElement(document, readScript, nullptr);
}

// After its document's release a handle gets the "not held" answers.
void expectLetGo(LumoDocument* document, const std::vector<LumoScriptElement*>& elements) {
    std::u16string text;
    if (GetRootNode(document) || IterateScriptElement(document, readScript, nullptr) != -1)
        std::abort();
    for (LumoScriptElement* element : elements)
        if (SetIsExecuted(element, 1) != -1 || IsExecuted(element) || GetText(element, &text) != -1)
            std::abort();
}

enum class Release { hostOrder, documentFirst, workerUncleared, count };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        V8Initialize();
        RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(ignoreReport), 0);
        if (InitializeParser() != 0)
            std::abort();
        // A first worker has the emulation thread make the tables it keeps, so that they are
        // destroyed after the exit handler that finalises the library.
        V8ReleaseWorker(V8InitWorker(nullptr, &behaviorRoot, 1, nullptr, 1));
        std::atexit([] { FinalizeParser(); });
        return true;
    }();
    if (!ready || size < 1)
        return 0;
    const auto release = static_cast<Release>(data[0] % static_cast<uint8_t>(Release::count));
    std::u16string html;
    for (size_t i = 1; i < size; ++i)
        html.push_back(data[i] == 0xFF && i + 1 < size ? static_cast<char16_t>(0x100 + data[++i]) : data[i]);
    LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://fuzz.example/");
    LumoWorker* worker = document ? V8InitWorker(document, &behaviorRoot, 0, nullptr, 1) : nullptr;
    if (!worker || V8CreateContext(worker) != 0)
        std::abort();
    std::vector<LumoScriptElement*> elements;
    runScriptElements(document, worker, elements);
    readFacts(document, worker);
    walk(document);
    switch (release) {
    case Release::hostOrder:
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        ReleaseDocument(document);
        break;
    case Release::documentFirst:
        ReleaseDocument(document);
        expectLetGo(document, elements);
        V8EmulationScript(worker, u"document.body && document.body.appendChild(document.createElement('p'))",
                          kTimeoutMs);
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        break;
    case Release::workerUncleared:
        V8ReleaseWorker(worker);
        ReleaseDocument(document);
        break;
    case Release::count:
        break;
    }
    expectLetGo(document, elements);
    return 0;
}
