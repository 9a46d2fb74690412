/*
 * Asks for a stack trace of at most one frame, enough to tell whether script is running.
 */
#include "engine/calling_context.h"

#include <v8.h>

namespace kova {

bool hasCallingScript(v8::Isolate* isolate) {
    if (!isolate || !isolate->InContext())
        return false;
    v8::HandleScope scope(isolate);
    return v8::StackTrace::CurrentStackTrace(isolate, 1)->GetFrameCount() > 0;
}

}  // namespace kova
