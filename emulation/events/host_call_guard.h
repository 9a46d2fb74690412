// Host functions run inside the engine's frames, which a C++ exception cannot cross: every call of
// a host function goes through guardedHostCall, which ends such an exception there.
#pragma once

namespace kova {

// Logs "unexpected exception caught in script->Run()!" (level 3); the caller goes on as after a
// call that did nothing.
void hostCallbackThrew();

template <typename Callback, typename... Args>
auto guardedHostCall(Callback callback, Args... args) {
    using Result = decltype(callback(args...));
    try {
        return callback(args...);
    } catch (...) {
        hostCallbackThrew();
        return Result();
    }
}

}  // namespace kova
