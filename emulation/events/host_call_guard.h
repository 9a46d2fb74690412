// Host functions run inside the engine's frames, which a C++ exception cannot cross: every call of
// a host function goes through guardedHostCall, which ends such an exception there. It also marks
// the emulation thread as being in the host for the call's time. A std::bad_alloc of a host
// function called inside an engine callback goes on to that callback's guard (callback_guard.h),
// which ends the running script: the process is out of memory, not the host's call alone.
#pragma once

#include <new>

#include "engine/callback_guard.h"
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
    } catch (const std::bad_alloc&) {
        if (callback_guard::depth())
            throw;
        hostCallbackThrew();
        return Result();
    } catch (...) {
        hostCallbackThrew();
        return Result();
    }
}

}  // namespace kova
