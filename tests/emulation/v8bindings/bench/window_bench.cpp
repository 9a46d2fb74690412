// Window methods in a page context as the page worker makes it: btoa of a Latin-1 text at two
// lengths beside the engine's own encodeURIComponent of the same text, a conversion of the same
// order, and btoa's refusal of a text too long to encode.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "html/HTMLDocument.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

#include "BenchEngine.h"

namespace {

using namespace WebCore;

// A document, its frame and window, the script proxy with its context, and a live worker.
struct PageBench : BenchEngine {
    PageBench() {
        document = HTMLDocument::create();
        frame = PageFrame::create();
        frame->setDocument(document.get());
        document->setFrame(frame);
        frame->domWindow();
        proxy = new V8Proxy(frame);
        frame->setProxy(proxy);
        worker = new kova::JSScriptWorker(nullptr, document.get(), &root);
        frame->setWorker(worker);
        kova::setCurrentWorker(worker);
        setCurrentProxyKey(proxy);
        proxy->initContextIfNeeded();
        proxy->updateDocument();
    }
    v8::Local<v8::Value> run(const std::string& script) {
        return proxy->evaluate(ScriptSource{String(script.c_str()), ParsedURL(), 1});
    }

    CountedPtr<HTMLDocument> document;
    PageFrame* frame = nullptr;
    V8Proxy* proxy = nullptr;
    kova::JSScriptWorker* worker = nullptr;
    int root = 0;
};

PageBench& page() {
    static PageBench made;
    return made;
}

// Runs `script` on `s`, a text of state.range(0) 'x' characters, once per iteration.
void onText(benchmark::State& state, const std::string& script) {
    PageBench& p = page();
    v8::HandleScope scope(p.isolate);
    v8::Local<v8::Context> context = p.proxy->context();
    v8::Context::Scope entered(context);
    p.run("var s = 'x'.repeat(" + std::to_string(state.range(0)) + ")");
    for (auto _ : state) {
        v8::HandleScope inner(p.isolate);
        benchmark::DoNotOptimize(*p.run(script));
    }
}

void textCall(benchmark::State& state, const char* call) { onText(state, std::string(call) + "(s).length"); }

void BM_Btoa(benchmark::State& state) { textCall(state, "btoa"); }
BENCHMARK(BM_Btoa)->Arg(1 << 20)->Arg(1 << 21)->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_EncodeURIComponent(benchmark::State& state) { textCall(state, "encodeURIComponent"); }
BENCHMARK(BM_EncodeURIComponent)->Arg(1 << 20)->Arg(1 << 21)->MinTime(2)->Unit(benchmark::kMillisecond);

// btoa of a text whose encoding is too long for a string: the shortest such text and the longest
// string (no text twice the shortest exists). The refusal reads nothing: both rows cost what a
// call of btoa on a short text does.
void BM_BtoaRefused(benchmark::State& state) { onText(state, "try { btoa(s); } catch (e) { e.name }"); }
BENCHMARK(BM_BtoaRefused)->Arg(402653167)->Arg(v8::String::kMaxLength)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
