// Splices the "_global" hook object into a page global's prototype chain, under a marker property.
#pragma once

#include <v8.h>

namespace kova {

class JSScriptWorker;

// True when the hook was spliced under this marker before, or the global holds the marker itself as
// a string reading "true" (any letter case), or the hook object, registered for worker, now sits
// between the global's prototype (past the window wrapper: the window's interface prototype) and
// that prototype's own prototype. The marker is set to "true" before the hook object is made. Runs
// no page code: the marker is read only as the global's own data, and prototypes are read and set
// through the engine, never through "__proto__".
bool spliceGlobalHook(v8::Local<v8::Context> context, JSScriptWorker* worker, const char* marker);

}  // namespace kova
