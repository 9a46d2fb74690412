#include "engine/termination_request.h"

#include <v8.h>

#include <atomic>

namespace kova {

namespace {
std::atomic<bool> terminationRequested{false};
}

void noteTerminationRequest() { terminationRequested.store(true, std::memory_order_release); }

void raiseRequestedTermination(v8::Isolate* isolate) {
    if (!terminationRequested.load(std::memory_order_relaxed) ||
        !terminationRequested.exchange(false, std::memory_order_acquire))
        return;
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Script> script;
    if (context.IsEmpty() ||
        !v8::Script::Compile(context, v8::String::NewFromUtf8Literal(isolate, "0")).ToLocal(&script))
        return;
    // The engine checks for interrupts on entering script: the run answers empty and the
    // termination stays scheduled for the caller's script.
    static_cast<void>(script->Run(context));
}

}  // namespace kova
