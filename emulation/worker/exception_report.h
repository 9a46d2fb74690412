// The exception report of a script run, in the layout of the engine's own shell: "\n", then the
// resource name, line and exception text, the source line and a caret line under the failing
// part. Sent to the host as "Exception" on "_global" when there is a message, and logged (level 3).
#pragma once

#include <v8.h>

namespace kova {

void reportScriptException(v8::Isolate* isolate, const v8::TryCatch& tryCatch, const char* logSource);

}  // namespace kova
