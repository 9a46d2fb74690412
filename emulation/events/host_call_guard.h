// Host functions run inside the engine's frames, which a C++ exception cannot cross: every call of
// a host function goes through guardedHostCall, which ends such an exception there. It also marks
// the emulation thread as being in the host for the call's time.
#pragma once

#include "thread/emulate_thread.h"

namespace kova {

// Logs "unexpected exception caught in script->Run()!" (level 3); the caller goes on as after a
// call that did nothing.
void hostCallbackThrew();

class InHostCall {
public:
    InHostCall() { V8EmulateThread::enterHostCall(); }
    ~InHostCall() { V8EmulateThread::leaveHostCall(); }
    InHostCall(const InHostCall&) = delete;
    InHostCall& operator=(const InHostCall&) = delete;
};

template <typename Callback, typename... Args>
auto guardedHostCall(Callback callback, Args... args) {
    using Result = decltype(callback(args...));
    const InHostCall inHost;
    try {
        return callback(args...);
    } catch (...) {
        hostCallbackThrew();
        return Result();
    }
}

}  // namespace kova
