// Node reads through the bindings beside a plain object in the same run: 10^5 attribute reads
// through the generic node (with the host's log slot registered and not) against a plain
// property, and 10^5 child-list reads by index against a plain array.
#include <benchmark/benchmark.h>
#include <v8.h>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "events/host_events.h"
#include "dom/Element.h"
#include "html/HTMLDocument.h"
#include "html/HTMLNames.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

#include "BenchEngine.h"

namespace {

using namespace WebCore;

// A body of 100 div elements, each with the attribute foo=abc, bound as `body` and `el`.
struct Page : BenchEngine {
    // The tree is built before a context is entered because only the wrapping done by `toV8` needs
    // one. `el` is the first of the 100 divs.
    Page() {
        v8::HandleScope scope(isolate);
        document = HTMLDocument::create();
        CountedPtr<Element> html = document->createElement(HTMLNames::htmlTag(), false);
        body = document->createElement(HTMLNames::bodyTag(), false);
        ExceptionCode code = 0;
        document->appendChild(html, code);
        html->appendChild(body, code);
        for (int i = 0; i < 100; ++i) {
            CountedPtr<Element> div = document->createElement(HTMLNames::divTag(), false);
            div->setAttribute("foo", "abc", code);
            body->appendChild(div, code);
        }
        v8::Local<v8::Context> current = context.Get(isolate);
        v8::Context::Scope entered(current);
        bind(current, "body", toV8(isolate, body.get()));
        bind(current, "el", toV8(isolate, body->firstChild()));
    }
    void bind(v8::Local<v8::Context> current, const char* name, v8::Local<v8::Value> value) {
        current->Global()->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), value).Check();
    }

    // Members are destroyed in reverse order and before the base, so `body` drops its reference
    // first, then `document`, and BenchEngine goes last.
    CountedPtr<HTMLDocument> document;
    CountedPtr<Element> body;
};

// Built on the first call and shared by every row, so rows run in one context and see the same
// nodes and script globals.
Page& page() {
    static Page made;
    return made;
}

// Takes the log line and does nothing, so the logging row carries no host work. The cast at
// registration drops type checking, so this signature has to be kept in step with the log slot by
// hand.
void ignoreLog(int, const char16_t*, const char*, int, intptr_t) {}

// Setup and compilation stay outside the timed loop, which measures only `Run`. The worker lives
// on this stack frame, so the current-worker pointer must be cleared before returning.
void runScript(benchmark::State& state, const char* script, bool logging = false) {
    Page& p = page();
    v8::HandleScope scope(p.isolate);
    v8::Local<v8::Context> context = p.context.Get(p.isolate);
    v8::Context::Scope entered(context);
    int root = 0;
    kova::JSScriptWorker worker(nullptr, nullptr, &root);
    if (logging) {
        kova::setCurrentWorker(&worker);
        kova::HostEvents::registerEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(ignoreLog), 0);
    }
    v8::Local<v8::Script> compiled =
        v8::Script::Compile(context, v8::String::NewFromUtf8(p.isolate, script).ToLocalChecked()).ToLocalChecked();
    for (auto _ : state)
        benchmark::DoNotOptimize(*compiled->Run(context).ToLocalChecked());
    // Done with or without logging, so the next row, or the library's next call of the same row,
    // starts with an empty log slot and no current worker.
    kova::HostEvents::unregisterEvent(LUMO_EVENT_LOG);
    kova::setCurrentWorker(nullptr);
}

// Each run resets `n` and adds a length of 3 per read, ending at 300000. Returning `n` keeps the
// reads in use.
constexpr const char* kGenericRead = "var n = 0; for (var i = 0; i < 100000; ++i) n += el.foo.length; n";
constexpr const char* kPlainRead =
    "var o = {foo: 'abc'}; var n = 0; for (var i = 0; i < 100000; ++i) n += o.foo.length; n";
// `i % 100` runs over indexes 0 to 99, matching the 100 divs, so each read finds a node. The list
// is fetched once per run, outside the loop.
constexpr const char* kChildRead =
    "var l = body.childNodes; var n = 0; for (var i = 0; i < 100000; ++i) n += l[i % 100] ? 1 : 0; n";
// Filling the 100-element array is part of every timed run, but is small beside the 100000 reads.
constexpr const char* kArrayRead =
    "var a = []; for (var j = 0; j < 100; ++j) a.push({}); var n = 0;"
    "for (var i = 0; i < 100000; ++i) n += a[i % 100] ? 1 : 0; n";

void BM_GenericNodeReadLogOff(benchmark::State& state) { runScript(state, kGenericRead); }
BENCHMARK(BM_GenericNodeReadLogOff)->Unit(benchmark::kMillisecond);

void BM_GenericNodeReadLogOn(benchmark::State& state) { runScript(state, kGenericRead, true); }
BENCHMARK(BM_GenericNodeReadLogOn)->Unit(benchmark::kMillisecond);

void BM_PlainObjectRead(benchmark::State& state) { runScript(state, kPlainRead); }
BENCHMARK(BM_PlainObjectRead)->Unit(benchmark::kMillisecond);

void BM_ChildNodesIndexedRead(benchmark::State& state) { runScript(state, kChildRead); }
BENCHMARK(BM_ChildNodesIndexedRead)->Unit(benchmark::kMillisecond);

void BM_PlainArrayIndexedRead(benchmark::State& state) { runScript(state, kArrayRead); }
BENCHMARK(BM_PlainArrayIndexedRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
