/*
 * Builds a V8 context with the report functions as globals, runs script text in it and takes it
 * down again. initContextIfNeeded has to succeed before run, which enters the stored context,
 * compiles, executes and passes a caught exception to the shared reporter. A run that hits the
 * heap limit disposes of the context itself, so another has to be built before the next run.
 */
#include "worker/v8_proxy_java.h"

#include <lumo-engine.h>

#include "engine/compile_room.h"
#include "engine/engine_runtime.h"
#include "events/host_events.h"
#include "worker/exception_report.h"
#include "worker/report_functions.h"
#include "worker/v8_fake_node_js.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "V8ProxySA";

}  // namespace

// Each call builds a context and replaces the handle held so far, without asking hasContext.
bool V8Proxy_java::initContextIfNeeded() {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::ObjectTemplate> global = v8::ObjectTemplate::New(isolate);
    // Has to come before Context::New, which makes the context's global object from this template.
    installReportFunctions(isolate, global);
    v8::Local<v8::Context> context = v8::Context::New(isolate, nullptr, global, {}, {}, m_jobs);
    if (context.IsEmpty()) {
        KOVA_LOG(4, kLogFile) << "v8::Context::New for java fail!";
        return false;
    }
    // Set before the handle is stored, so that no script runs in the context without the guard.
    guardDynamicCompiles(context);
    m_context.Reset(isolate, context);
    return true;
}

void V8Proxy_java::disposeContext() {
    if (m_context.IsEmpty())
        return;
    // Without the emulation isolate on this thread (a worker destroyed after its thread) the
    // handle is only let go.
    if (v8::Isolate* isolate = EngineRuntime::isolateOfThisThread()) {
        v8::HandleScope scope(isolate);
        m_context.Get(isolate)->DetachGlobal();
    }
    m_context.Reset();
}

void V8Proxy_java::resetFakeNode() { V8FakeNodeJS::reset(); }

void V8Proxy_java::run(const std::u16string& text) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = m_context.Get(isolate);
    v8::Context::Scope contextScope(context);
    v8::TryCatch tryCatch(isolate);

    // Text that V8 cannot turn into a string, for instance because it is too long, is replaced by
    // an empty source, which runs and does nothing.
    v8::Local<v8::String> source;
    if (!v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(text.data()),
                                    v8::NewStringType::kNormal, static_cast<int>(text.size()))
             .ToLocal(&source))
        source = v8::String::Empty(isolate);
    KOVA_LOG(1, kLogFile) << "Begin to compile script";
    v8::Local<v8::Script> script;
    const bool compiled = compileWithRoom(context, source).ToLocal(&script);
    KOVA_LOG(1, kLogFile) << "End to compile script";
    if (compiled) {
        KOVA_LOG(1, kLogFile) << "Begin to run script";
        v8::MaybeLocal<v8::Value> result = script->Run(context);
        KOVA_LOG(1, kLogFile) << "End to run script";
        // Asked before the result is looked at, so a run that filled the heap loses its context
        // and reports no exception.
        if (EngineRuntime::takeHeapLimitHit()) {
            disposeContext();  // its heap is full; the next context creation builds a new one
            return;
        }
        if (!result.IsEmpty())
            return;
    }
    if (tryCatch.HasCaught() && !tryCatch.Message().IsEmpty()) {
        KOVA_LOG(3, kLogFile) << (compiled ? "===========EXCEPTION================"
                                           : "===========COMPILE===EXCEPTION================");
        reportException(isolate, tryCatch);
        KOVA_LOG(3, kLogFile) << "===================================";
    }
    // After a termination CanContinue is false; the catch is then left as it is, so that the
    // termination goes on to the callers.
    if (tryCatch.CanContinue())
        tryCatch.Reset();
}

void V8Proxy_java::reportException(v8::Isolate* isolate, const v8::TryCatch& tryCatch) {
    reportScriptException(isolate, tryCatch, kLogFile);
}

}  // namespace kova
