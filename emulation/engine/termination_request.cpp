#include "engine/termination_request.h"

#include <v8.h>

#include <atomic>

namespace kova {

namespace {
std::atomic<unsigned> requests{0};
// Emulation thread only.
unsigned raisedUpTo = 0;
}  // namespace

void noteTerminationRequest() { requests.fetch_add(1, std::memory_order_release); }

unsigned terminationRequestCount() { return requests.load(std::memory_order_acquire); }

void raiseRequestedTermination(v8::Isolate* isolate) {
    const unsigned asked = terminationRequestCount();
    if (asked == raisedUpTo)
        return;
    raisedUpTo = asked;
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
