// String round trips through external strings against a copy each way, wrapper-map lookups,
// indexed access of the emulated Float64Array against the engine's own, pixel writes, the
// innerHTML plug-in search against the whole assignment it is part of, and style declaration
// reads by script property name against a plain object's property.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/CSSBindingAdapters.h"
#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/custom/PlugInMarkup.h"
#include "dom/Document.h"
#include "events/text_conversions.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "html/HTMLNames.h"
#include "events/host_events.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "platform/buffers/ImageData.h"

#include "BenchEngine.h"

namespace {

using namespace WebCore;

using Engine = BenchEngine;

// The engine is set up by the first call and shared by every later one, so globals that a
// benchmark sets in its context stay there for those that follow.
Engine& engine() {
    static Engine made;
    return made;
}

// The length is passed along because the buffer has no terminator.
String textOf(size_t units) {
    std::vector<Utf16Unit> characters(units, u'a');
    return String(characters.data(), static_cast<unsigned>(units));
}

// A String to a script string (made by `toScript`) and back, state.range(0) units long.
template <typename ToScript>
void stringRoundTrip(benchmark::State& state, ToScript toScript) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Context::Scope entered(e.context.Get(e.isolate));
    // Made once outside the loop, so the time covers the two conversions and not the building of
    // the text.
    String text = textOf(state.range(0));
    for (auto _ : state) {
        // Frees the handles of each round; without it they would pile up in the outer scope for as
        // long as the benchmark runs.
        v8::HandleScope inner(e.isolate);
        benchmark::DoNotOptimize(V8Conversions::toWebCoreString(e.isolate, toScript(e.isolate, text)).impl());
    }
}

// The way out is V8Conversions::toV8String; the way back is the same in both benchmarks, so their
// difference lies in how the script string is made.
void BM_ExternalStringRoundTrip(benchmark::State& state) {
    stringRoundTrip(state, [](v8::Isolate* isolate, const String& text) {
        return V8Conversions::toV8String(isolate, text).ToLocalChecked();
    });
}
BENCHMARK(BM_ExternalStringRoundTrip)->Arg(16)->Arg(65536);

// NewFromTwoByte copies all the characters into the engine's heap, so this cost grows with the
// length: 65536 units are 128 KiB.
void BM_CopiedStringRoundTrip(benchmark::State& state) {
    stringRoundTrip(state, [](v8::Isolate* isolate, const String& text) {
        return v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(text.characters()),
                                          v8::NewStringType::kNormal, static_cast<int>(text.length()))
            .ToLocalChecked();
    });
}
BENCHMARK(BM_CopiedStringRoundTrip)->Arg(16)->Arg(65536);

// Fills the wrapper map with 1000 images and looks them up in turn. One iteration makes 10^6
// lookups, so a result in milliseconds reads directly as nanoseconds per lookup: 5 ms means 5 ns
// each.
void BM_WrapperLookup(benchmark::State& state) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Local<v8::Context> context = e.context.Get(e.isolate);
    v8::Context::Scope entered(context);
    WrapperMap& map = DOMData::getCurrent().getStore().domObjectMap();
    std::vector<CountedPtr<ImageData>> images;
    v8::Local<v8::Function> constructor = V8DOMWrapper::getTemplate(e.isolate, WrapperTypes::ImageData)
                                              ->GetFunction(context).ToLocalChecked();
    for (int i = 0; i < 1000; ++i) {
        images.push_back(ImageData::create(1, 1));
        v8::Local<v8::Object> wrapper = constructor->NewInstance(context).ToLocalChecked();
        setDOMWrapper(wrapper, WrapperTypes::ImageData, images.back().get());
        // A further count, beside the one in `images`, is taken before the wrapper goes into the
        // map.
        images.back()->ref();
        map.set(e.isolate, images.back().get(), wrapper);
    }
    for (auto _ : state) {
        // The remainder goes round the 1000 keys, so each is looked up 1000 times and no single
        // entry is favoured.
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(*map.get(e.isolate, images[i % 1000].get()));
    }
    // The map is the current thread's and not this benchmark's own, so the entries must not stay
    // behind for later ones.
    map.clear();
}
BENCHMARK(BM_WrapperLookup)->Unit(benchmark::kMillisecond);

// Runs the script once per iteration in a new context where `Float64Array` and `Uint8Array` are
// the engine's own or, with `emulated`, the binding's.
void runIndexedScript(benchmark::State& state, bool emulated, const std::string& script) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    // A context of its own, because the emulated constructors replace globals of the same names,
    // which would otherwise change the shared context.
    v8::Local<v8::Context> context = v8::Context::New(e.isolate);
    v8::Context::Scope entered(context);
    // This has to happen before the script first runs, since it looks the constructors up by name
    // as it goes.
    if (emulated) {
        for (WrapperType type : {WrapperTypes::ArrayBuffer, WrapperTypes::Float64Array, WrapperTypes::Uint8Array}) {
            v8::Local<v8::Function> constructor = V8DOMWrapper::getConstructor(context, type, v8::Local<v8::Value>()).ToLocalChecked();
            context->Global()->Set(context, v8::String::NewFromUtf8(e.isolate, wrapperDescriptor(type)->className).ToLocalChecked(),
                                   constructor).Check();
        }
    }
    // Compiled once and run again in the same context, so globals from one run are there in the
    // next. The sparse scripts build on this.
    v8::Local<v8::Script> compiled =
        v8::Script::Compile(context, v8::String::NewFromUtf8(e.isolate, script.c_str()).ToLocalChecked()).ToLocalChecked();
    for (auto _ : state)
        benchmark::DoNotOptimize(*compiled->Run(context).ToLocalChecked());
    removeAllDOMObjectsInCurrentThread();
}

// The mask keeps the index within the 1024 elements: 1023 stays and 1024 becomes 0. Each run makes
// the array, then does 10^6 rounds of one write and one read, so milliseconds read as nanoseconds
// per round.
constexpr const char* kFloat64Indexed =
    "var a = new Float64Array(1024); var s = 0; for (var i = 0; i < 1000000; ++i) { a[i & 1023] = i; s += a[i & 1023]; } s";

void BM_Float64ArrayIndexedEngine(benchmark::State& state) { runIndexedScript(state, false, kFloat64Indexed); }
BENCHMARK(BM_Float64ArrayIndexedEngine)->Unit(benchmark::kMillisecond);

void BM_Float64ArrayIndexedEmulated(benchmark::State& state) { runIndexedScript(state, true, kFloat64Indexed); }
BENCHMARK(BM_Float64ArrayIndexedEmulated)->Unit(benchmark::kMillisecond);

// `set` from a sparse plain array of state.range(0) elements, into an array of as many elements or
// of one (the walk ends at the target's end); both arrays are made by the first run.
std::string sparseSetScript(benchmark::State& state, int targetLength) {
    // Setting only `length` leaves the source without elements. The `this.u` test builds both
    // arrays in the first run, so later runs time `set` alone. A targetLength of 0 does not mean
    // an empty target but one as long as the source.
    const std::string length = std::to_string(state.range(0));
    return "if (!this.u) { a = []; a.length = " + length + "; u = new Uint8Array(" +
           (targetLength ? std::to_string(targetLength) : length) + "); } u.set(a); u.length";
}

void BM_Uint8ArraySetSparseEngine(benchmark::State& state) { runIndexedScript(state, false, sparseSetScript(state, 0)); }
// The second size is double the first, 2097152 against 1048576, so a cost linear in the length
// shows as about twice the time.
BENCHMARK(BM_Uint8ArraySetSparseEngine)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

void BM_Uint8ArraySetSparseEmulated(benchmark::State& state) { runIndexedScript(state, true, sparseSetScript(state, 0)); }
BENCHMARK(BM_Uint8ArraySetSparseEmulated)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

// It has no engine counterpart: the standard `set` throws a RangeError when the source is longer
// than the target, and runIndexedScript() needs a run that completes.
void BM_Uint8ArraySetSparseIntoOneEmulated(benchmark::State& state) {
    runIndexedScript(state, true, sparseSetScript(state, 1));
}
BENCHMARK(BM_Uint8ArraySetSparseIntoOneEmulated)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

// The constructor from a sparse plain array of state.range(0) elements, made by the first run.
std::string sparseConstructionScript(benchmark::State& state) {
    // Only the source is kept between runs. The Uint8Array is made anew each time, so its
    // allocation is part of what is measured.
    return "if (!this.a) { a = []; a.length = " + std::to_string(state.range(0)) + "; } new Uint8Array(a).length";
}

void BM_Uint8ArrayFromSparseEngine(benchmark::State& state) { runIndexedScript(state, false, sparseConstructionScript(state)); }
BENCHMARK(BM_Uint8ArrayFromSparseEngine)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

void BM_Uint8ArrayFromSparseEmulated(benchmark::State& state) {
    runIndexedScript(state, true, sparseConstructionScript(state));
}
BENCHMARK(BM_Uint8ArrayFromSparseEmulated)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

// Does nothing, so the reported benchmark measures the making and delivery of a report and no
// handling.
void ignoreReport(void*, const char*, const char*, std::vector<std::string>*, intptr_t) {}

// 10^4 pixel writes through an ImageData's pixel array, reported to slot 0 when `reported`.
void pixelWrites(benchmark::State& state, bool reported) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Local<v8::Context> context = e.context.Get(e.isolate);
    v8::Context::Scope entered(context);
    int root = 0;
    // Lives on this stack frame, so the current worker has to be reset before the function
    // returns. It is made in both modes but becomes current only for the reported one.
    kova::JSScriptWorker worker(nullptr, nullptr, &root);
    if (reported) {
        kova::setCurrentWorker(&worker);
        kova::HostEvents::registerEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(ignoreReport), 0);
    }
    // One pixel has four components, and `i & 3` in the script goes round exactly these.
    CountedPtr<ImageData> image = ImageData::create(1, 1);
    v8::Local<v8::Object> wrapper = V8DOMWrapper::getTemplate(e.isolate, WrapperTypes::ImageData)
                                        ->InstanceTemplate()->NewInstance(context).ToLocalChecked();
    setDOMWrapper(wrapper, WrapperTypes::ImageData, image.get());
    image->ref();
    setJSWrapperForDOMObject(e.isolate, image.get(), wrapper);
    context->Global()->Set(context, v8::String::NewFromUtf8Literal(e.isolate, "image"), wrapper).Check();
    v8::Local<v8::Script> compiled = v8::Script::Compile(
        context, v8::String::NewFromUtf8Literal(e.isolate, "var p = image.data; for (var i = 0; i < 10000; ++i) p[i & 3] = i; p[0]"))
                                         .ToLocalChecked();
    // Each iteration reads `image.data` again and makes 10^4 writes, so 1 ms means 100 ns per
    // write, loop included.
    for (auto _ : state)
        benchmark::DoNotOptimize(*compiled->Run(context).ToLocalChecked());
    // Undone in both modes, so that a later benchmark does not run with this one's callback or
    // worker.
    kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    kova::setCurrentWorker(nullptr);
    removeAllDOMObjectsInCurrentThread();
}

void BM_PixelWritesUnreported(benchmark::State& state) { pixelWrites(state, false); }
BENCHMARK(BM_PixelWritesUnreported)->Unit(benchmark::kMillisecond);

void BM_PixelWritesReported(benchmark::State& state) { pixelWrites(state, true); }
BENCHMARK(BM_PixelWritesReported)->Unit(benchmark::kMillisecond);

// 10^5 reads of `expression` (on `st`, a style declaration with margin-left set) per iteration.
void declarationReads(benchmark::State& state, const char* expression) {
    Engine& e = engine();
    v8::HandleScope scope(e.isolate);
    v8::Local<v8::Context> context = e.context.Get(e.isolate);
    v8::Context::Scope entered(context);
    CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
    ExceptionCode code = 0;
    declaration->setProperty(String("margin-left"), String("3px"), String(), code);
    context->Global()
        ->Set(context, v8::String::NewFromUtf8Literal(e.isolate, "st"),
              wrapAs<WrapperTypes::CSSStyleDeclaration, CSSStyleDeclaration>(e.isolate, declaration.get()))
        .Check();
    // The expression becomes the condition of the `if`, so its value is really used: '3px' is
    // truthy and counts to 100000, while an undefined property leaves `n` at 0. With 10^5 reads a
    // run, 1 ms means 10 ns per read.
    const std::string script = std::string("var plain = {marginLeft: '3px'}, n = 0;"
                                           "for (var i = 0; i < 100000; ++i) if (") + expression + ") ++n; n";
    v8::Local<v8::Script> compiled =
        v8::Script::Compile(context, v8::String::NewFromUtf8(e.isolate, script.c_str()).ToLocalChecked()).ToLocalChecked();
    for (auto _ : state)
        benchmark::DoNotOptimize(*compiled->Run(context).ToLocalChecked());
    removeAllDOMObjectsInCurrentThread();
}

// The name is one the declaration has a value for, so each read has to produce the text for
// script.
void BM_DeclarationCachedName(benchmark::State& state) { declarationReads(state, "st.marginLeft"); }
BENCHMARK(BM_DeclarationCachedName)->Unit(benchmark::kMillisecond);

// The declaration has no such property, so this times reads that find nothing.
void BM_DeclarationUnresolvableName(benchmark::State& state) { declarationReads(state, "st.notAPropertyName"); }
BENCHMARK(BM_DeclarationUnresolvableName)->Unit(benchmark::kMillisecond);

// The baseline: the same loop on an ordinary object, so the extra time of the other two is the
// cost of going through the declaration.
void BM_PlainObjectProperty(benchmark::State& state) { declarationReads(state, "plain.marginLeft"); }
BENCHMARK(BM_PlainObjectProperty)->Unit(benchmark::kMillisecond);

}  // namespace

// 1 MB of markup naming none of the plug-ins.
String plainMarkup() {
    // Whole lines are added until the size is reached, so the text runs slightly over: 15421 lines
    // of 68 characters make 1048628, which is 52 more than 2^20.
    std::string markup;
    while (markup.size() < (1u << 20))
        markup += "<p class=note>some text <b>bold</b> and <a href=\"/x\">a link</a></p>\n";
    return String(markup.c_str());
}

// What the innerHTML setter adds to the assignment: the seven searches.
void BM_InnerHTMLPlugInSearch(benchmark::State& state) {
    // Since the text names no plug-in, no match can end a search early, which makes this the long
    // case.
    const String markup = plainMarkup();
    for (auto _ : state)
        benchmark::DoNotOptimize(namesPlugIn(markup));
}
BENCHMARK(BM_InnerHTMLPlugInSearch)->Unit(benchmark::kMillisecond);

// The whole assignment: the search, then the fragment parse replacing the element's children.
void BM_InnerHTMLAssignment(benchmark::State& state) {
    // Called for its set-up alone. This benchmark may be the only one selected, and the static
    // tables must be ready before the document and the tag name are used.
    engine();
    const String markup = plainMarkup();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    CountedPtr<Element> div = document->createElement(HTMLNames::divTag(), false);
    for (auto _ : state) {
        // Repeated here so that its share can be read off against the benchmark above, which times
        // the same search on the same text.
        benchmark::DoNotOptimize(namesPlugIn(markup));
        ExceptionCode code = 0;
        // From the second round on, this also removes the children left by the round before, so
        // the first assignment has less to do than the others.
        static_cast<HTMLElement*>(div.get())->setInnerHTML(markup, code);
    }
}
BENCHMARK(BM_InnerHTMLAssignment)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
