// Fuzz-chosen markup written by a running script into one long-lived page worker, followed by a
// written script that writes the markup's tail again. Never a crash, a hang past the time-out or
// a leak; the page is made anew every 1000 inputs so that written nodes do not pile up for ever.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lumo64.h"
#include "tests/emulation/v8bindings/support/EngineLeakSuppressions.h"

namespace {

int behaviorRoot;

void ignoreReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {}

struct Page {
    LumoDocument* document = nullptr;
    LumoWorker* worker = nullptr;
    int runs = 0;

    void open() {
        const std::u16string markup = u"<html><body><div id=q onclick=\"return 1\"></div></body></html>";
        document = CreateDocument(markup.c_str(), static_cast<int>(markup.size()), "http://fuzz.example/");
        worker = document ? V8InitWorker(document, &behaviorRoot, 0, nullptr, 1) : nullptr;
        if (!worker || V8CreateContext(worker) != 0)
            std::abort();
        runs = 0;
    }
    void close() {
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        ReleaseDocument(document);
    }
};

// The text as a script string literal: every unit escaped, so nothing in it ends the literal.
std::u16string literal(const std::u16string& text) {
    std::u16string out = u"'";
    char escape[8];
    for (char16_t unit : text) {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
        for (const char* c = escape; *c; ++c)
            out.push_back(static_cast<char16_t>(*c));
    }
    out.push_back(u'\'');
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Page* page = [] {
        V8Initialize();
        if (InitializeParser() != 0)
            std::abort();
        RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(ignoreReport), 0);
        auto* made = new Page;
        made->open();
        // The library is finalised before the process's own exit handlers run.
        std::atexit([] {
            page->close();
            FinalizeParser();
        });
        return made;
    }();
    if (size < 1)
        return 0;
    std::u16string markup;
    for (size_t i = 1; i < size; ++i)
        markup.push_back(data[i] == 0xFF && i + 1 < size ? static_cast<char16_t>(0x100 + data[++i]) : data[i]);
    const size_t split = markup.empty() ? 0 : data[0] % (markup.size() + 1);
    const std::u16string script = u"document.write(" + literal(markup) + u"); document.write('<script>document.write(' + " +
                                  u"JSON.stringify(" + literal(markup.substr(split)) + u") + ')<\\/script>');";
    V8EmulationScript(page->worker, script.c_str(), 1000);
    if (++page->runs == 1000) {
        page->close();
        page->open();
    }
    return 0;
}
