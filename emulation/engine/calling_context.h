// Whether a script is running below the current native call.
#pragma once

namespace v8 {
class Isolate;
}

namespace kova {

// True when a script frame is on the stack: the engine has no calling context of its own any more.
bool hasCallingScript(v8::Isolate* isolate);

}  // namespace kova
