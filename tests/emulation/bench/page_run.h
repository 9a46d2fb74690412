// Whole page runs through the exports, as lumo-host runs a page, for the page benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lumo64.h"

namespace lumobench {

inline void startLibraryOnce() {
    static const bool started = [] {
        V8Initialize();
        return InitializeParser() == 0;
    }();
    benchmark::DoNotOptimize(started);
}

template <typename Item>
void collectInto(Item* item, void* user) {
    static_cast<std::vector<Item*>*>(user)->push_back(item);
}

// The document, a page worker and its context, each script element not yet run that is still in
// the document at its turn, then the onload code, each run given timeoutMs; then clear and release.
inline void runPage(const std::u16string& html, const char* url, int timeoutMs) {
    static int behaviorRoot;
    LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), url);
    LumoWorker* worker = V8InitWorker(document, &behaviorRoot, 0, nullptr, 1);
    V8CreateContext(worker);
    std::vector<LumoScriptElement*> elements;
    std::vector<LumoNode*> nodes;
    IterateScriptElement(document, collectInto<LumoScriptElement>, &elements);
    IterateTagList(document, "script", collectInto<LumoNode>, &nodes);
    if (nodes.size() != elements.size())
        nodes.assign(elements.size(), nullptr);
    for (size_t i = 0; i < elements.size(); ++i) {
        LumoScriptElement* element = elements[i];
        if (IsExecuted(element) || (nodes[i] && IsNodeInDocument(nodes[i]) != 1))
            continue;
        std::u16string text;
        GetText(element, &text);
        if (!text.empty())
            V8EmulationScript(worker, text.c_str(), timeoutMs);
        SetIsExecuted(element, 1);
    }
    std::u16string onload;
    GetOnloadScript(document, &onload);
    if (!onload.empty())
        V8EmulationScript(worker, onload.c_str(), timeoutMs);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
    ReleaseDocument(document);
}

}  // namespace lumobench
