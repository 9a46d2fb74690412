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

// The document, a page worker and its context, each script element not yet run, then the onload
// code, each run given timeoutMs; then clear and release.
inline void runPage(const std::u16string& html, const char* url, int timeoutMs) {
    static int behaviorRoot;
    LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), url);
    LumoWorker* worker = V8InitWorker(document, &behaviorRoot, 0, nullptr, 1);
    V8CreateContext(worker);
    std::vector<LumoScriptElement*> elements;
    IterateScriptElement(
        document,
        [](LumoScriptElement* element, void* user) { static_cast<std::vector<LumoScriptElement*>*>(user)->push_back(element); },
        &elements);
    for (LumoScriptElement* element : elements) {
        if (IsExecuted(element))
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
