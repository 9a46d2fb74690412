// Documents from arbitrary text in fuzz-chosen pieces: CreateDocument, IncParseDocument, every node
// walked through every export, ReleaseDocument. Never a crash, a leak, a node the walk misses or
// one it reaches that is not answered as in the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lumo64.h"

namespace {

void readNode(LumoNode* node) {
    std::u16string text;
    GetNodeName(node, &text);
    GetNodeContent(node, &text);
    for (const char* name : { "id", "src", "data", "onload", "" })
        GetNodeAttr(node, name, &text);
    GetNodeAttrCount(node);
    GetNodePosition(node);
    GetNodeType(node);
    for (unsigned step = 0; step <= 6; ++step)
        GetNextNode(node, step);
}

void readScript(LumoScriptElement* element, void*) {
    std::u16string text;
    GetText(element, &text);
    OrignalInlineScript(element, &text);
    GetSrc(element, &text);
    SetIsExecuted(element, IsExecuted(element) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = InitializeParser() == 0;
    if (!ready || size < 1)
        return 0;
    const size_t chunk = data[0] % 16;  // 0: the whole text at once
    std::u16string html;
    for (size_t i = 1; i < size; ++i)
        html.push_back(data[i] == 0xFF && i + 1 < size ? static_cast<char16_t>(0x100 + data[++i]) : data[i]);
    const size_t first = chunk ? std::min(chunk, html.size()) : html.size();
    LumoDocument* document = CreateDocument(html.data(), static_cast<int>(first), "http://fuzz.example/");
    if (!document)
        std::abort();
    for (size_t at = first; at < html.size(); at += chunk)
        if (IncParseDocument(html.data() + at, static_cast<int>(std::min(chunk, html.size() - at)), document))
            std::abort();
    size_t forward = 0;
    size_t backward = 0;
    LumoNode* last = nullptr;
    for (LumoNode* node = GetRootNode(document); node; node = GetNextNode(node, 2)) {
        readNode(node);
        // No script ran: every node the walk reaches is in the document.
        if (IsNodeInDocument(node) != 1)
            std::abort();
        last = node;
        ++forward;
    }
    for (LumoNode* node = last; node; node = GetNextNode(node, 1))
        ++backward;
    if (forward != backward)
        std::abort();
    IterateScriptElement(document, readScript, nullptr);
    IterateTagList(document, "a", [](LumoNode* node, void*) { readNode(node); }, nullptr);
    std::u16string text;
    std::vector<int32_t> indexes;
    std::vector<std::string> contents;
    GetOnloadScript(document, &text);
    GetOnBeforeEditFocusScript(document, &text);
    GetLocationStdWStringURL(document, &text);
    GetClickATagElementsIndex(document, &indexes);
    GetSubmitFormTagElementsIndex(document, &indexes);
    ExtractBase64Contents(document, &contents);
    SetReferrer(document, "http://referrer.example/");
    if (ReleaseDocument(document) != 0 || ReleaseDocument(document) != -1)
        std::abort();
    return 0;
}
