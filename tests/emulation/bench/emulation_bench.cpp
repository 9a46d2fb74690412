// Round trip of the emulation exports against the same script run directly on an isolate,
// document.write of 10^6 units (at once, or as 10^4 writes of 100) against CreateDocument of the
// same markup, and one document.write of many arguments at two counts.
#include <benchmark/benchmark.h>
#include <libplatform/libplatform.h>
#include <v8.h>

#include <string>
#include <vector>

#include "lumo64.h"

namespace {

int behaviorRoot;

struct Library {
    Library() {
        V8Initialize();
        InitializeParser();
    }
};

void startOnce() { static Library library; }

// One worker's whole life around one run of script, as a host runs a page.
void runInNewWorker(LumoDocument* document, int mode, const std::u16string& script) {
    LumoWorker* worker = V8InitWorker(document, &behaviorRoot, mode, nullptr, 1);
    V8CreateContext(worker);
    V8EmulationScript(worker, script.c_str(), -1);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
}

void BM_EmulationScriptRoundTrip(benchmark::State& state) {
    startOnce();
    LumoWorker* worker = V8InitWorker(nullptr, &behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    for (auto _ : state)
        V8EmulationScript(worker, u"1 + 1", 10000);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
}
BENCHMARK(BM_EmulationScriptRoundTrip)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndClearContext(benchmark::State& state) {
    startOnce();
    for (auto _ : state) {
        LumoWorker* worker = V8InitWorker(nullptr, &behaviorRoot, 1, nullptr, 1);
        V8CreateContext(worker);
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
    }
}
BENCHMARK(BM_CreateAndClearContext)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The floor: compile and run the same script in one context on this thread's own isolate.
void BM_DirectIsolateRun(benchmark::State& state) {
    startOnce();
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator.get();
    v8::Isolate* isolate = v8::Isolate::New(params);
    {
        v8::Isolate::Scope isolateScope(isolate);
        v8::HandleScope handles(isolate);
        v8::Local<v8::Context> context = v8::Context::New(isolate);
        v8::Context::Scope contextScope(context);
        for (auto _ : state) {
            v8::HandleScope perRun(isolate);
            v8::TryCatch tryCatch(isolate);
            v8::Local<v8::String> source = v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(u"1 + 1")).ToLocalChecked();
            v8::Local<v8::Script> script = v8::Script::Compile(context, source).ToLocalChecked();
            benchmark::DoNotOptimize(script->Run(context));
        }
    }
    isolate->Dispose();
}
BENCHMARK(BM_DirectIsolateRun)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// The written markup: one <p> of 10^6 units, or 10^4 pieces <b>...</b> of 100 units each.
constexpr int kLarge = 0;
constexpr int kPieces = 1;
constexpr char16_t kPieceText[] = u"'<b>' + 'y'.repeat(93) + '</b>'";

std::u16string writtenMarkup(int shape) {
    if (shape == kLarge)
        return u"<p>" + std::u16string(1000000 - 7, u'x') + u"</p>";
    std::u16string markup;
    for (int i = 0; i < 10000; ++i)
        markup += u"<b>" + std::u16string(93, u'y') + u"</b>";
    return markup;
}

std::u16string writingScript(int shape) {
    if (shape == kLarge)
        return u"document.write('<p>' + 'x'.repeat(1000000 - 7) + '</p>')";
    return std::u16string(u"var piece = ") + kPieceText + u"; for (var i = 0; i < 10000; ++i) document.write(piece)";
}

// Each iteration: a page with an empty body, a worker and context, the script, clear and release.
void runOnEmptyPage(benchmark::State& state, const std::u16string& script) {
    startOnce();
    const std::u16string page = u"<body></body>";
    for (auto _ : state) {
        LumoDocument* document = CreateDocument(page.c_str(), static_cast<int>(page.size()), "http://bench.example/");
        runInNewWorker(document, 0, script);
        ReleaseDocument(document);
    }
}

void BM_DocumentWrite(benchmark::State& state) {
    runOnEmptyPage(state, writingScript(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DocumentWrite)->Arg(kLarge)->Arg(kPieces)->Iterations(10)->Unit(benchmark::kMillisecond);

// n pieces '<u>y</u>' written as n arguments of one write (document.write.apply), or, for the
// floor, joined by the script into one argument.
void writePieces(benchmark::State& state, const std::u16string& write) {
    const std::string n = std::to_string(state.range(0));
    const std::u16string count(n.begin(), n.end());
    runOnEmptyPage(state, u"var a = []; for (var i = 0; i < " + count + u"; ++i) a.push('<u>y</u>'); " + write);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Joined once, so twice the pieces cost about twice the time.
void BM_DocumentWriteArguments(benchmark::State& state) { writePieces(state, u"document.write.apply(document, a)"); }
BENCHMARK(BM_DocumentWriteArguments)->Arg(30000)->Arg(60000)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DocumentWriteJoinedArguments(benchmark::State& state) { writePieces(state, u"document.write(a.join(''))"); }
BENCHMARK(BM_DocumentWriteJoinedArguments)->Arg(30000)->Arg(60000)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// The peer: the page's markup with the written text already in it, parsed by CreateDocument.
void BM_CreateDocumentOfTheWrittenMarkup(benchmark::State& state) {
    startOnce();
    const std::u16string page = u"<body>" + writtenMarkup(static_cast<int>(state.range(0))) + u"</body>";
    for (auto _ : state) {
        LumoDocument* document = CreateDocument(page.c_str(), static_cast<int>(page.size()), "http://bench.example/");
        ReleaseDocument(document);
    }
}
BENCHMARK(BM_CreateDocumentOfTheWrittenMarkup)->Arg(kLarge)->Arg(kPieces)->Iterations(10)->Unit(benchmark::kMillisecond);

// A script that has the host bind N objects it keeps, each read as thing[i] from the host's indexed
// getter, then allocates as much again: every collection meanwhile rewrites the cells of the bound
// objects alive.
LumoPersistentHandle boundTemplate = nullptr;
int boundNative = 0;

void bindingGetter(uint32_t, const LumoPropertyInfo* info) {
    LumoPersistentHandle bound = nullptr;
    V8NewPersistent(boundTemplate, &boundNative, &bound);
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    reinterpret_cast<const v8::PropertyCallbackInfo<v8::Value>*>(info)->GetReturnValue().Set(
        reinterpret_cast<v8::Global<v8::Object>*>(&bound)->Get(isolate));
}

void setUpBinding(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    boundTemplate = nullptr;
    LumoPersistentHandle thingTemplate = nullptr, thing = nullptr;
    V8GetFucntionTemplate("Bound", &boundTemplate, nullptr);
    V8GetFucntionTemplate("Binder", &thingTemplate, nullptr);
    V8ConfigureTemplate(&boundNative, 1, nullptr, nullptr, bindingGetter, nullptr, &thingTemplate);
    V8NewPersistent(thingTemplate, &boundNative, &thing);
    context->Global()
        ->Set(context, v8::String::NewFromUtf8Literal(isolate, "thing"), reinterpret_cast<v8::Global<v8::Object>*>(&thing)->Get(isolate))
        .Check();
}

void BM_BoundObjectsKeptThroughCollections(benchmark::State& state) {
    startOnce();
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(setUpBinding), 0);
    const std::string count = std::to_string(state.range(0));
    const std::string text = "kova_report('setup', 'x'); var keep = [], junk = []; for (var i = 0; i < " + count +
                             "; i++) keep.push(thing[i]); for (var j = 0; j < " + count + " * 8; j++) junk.push({ a: j });";
    const std::u16string script(text.begin(), text.end());
    for (auto _ : state)
        runInNewWorker(nullptr, 1, script);
    UnregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
}
BENCHMARK(BM_BoundObjectsKeptThroughCollections)->Arg(100000)->Arg(200000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
