// The window functions that the changed engine calls by name (beforeEval, endEval, concatShellCode,
// beforeUnescape, unescapeParamTooLong, afterUnescape) and the two that scripts call to report
// (logSingleString, kova_log). Each turns its call into a report to the host; all return undefined.
#pragma once

#include <v8.h>

namespace kova {

// Sets the eight functions on a page's global template, DontDelete only: the engine finds them as
// own data properties of the global, and a page may still overwrite them.
void installWindowHookReceivers(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global);

}  // namespace kova
