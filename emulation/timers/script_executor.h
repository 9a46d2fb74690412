// Runs the code that a page hands to setTimeout or setInterval: at once, once, nested inside the
// calling script. Each window refuses to nest its timer runs beyond 100 levels.
#pragma once

#include <v8.h>

class String;

namespace kova {

// What the timer runners need of the page whose script calls them; the window binding implements
// it over its page frame, window and page proxy.
class TimerPage {
public:
    // The window's count of its timer runs in progress (0 when the window is made).
    virtual int& timerNestingCount() = 0;
    // Runs code in the page context as inline code at line 1; its failures are reported there.
    virtual void evaluate(const String& code) = 0;
    // The global object of the page context: the receiver of function timers.
    virtual v8::Local<v8::Object> globalObject() = 0;
    // The stop when the engine is dead; ends the process.
    virtual void crashOnFatalError() = 0;

protected:
    ~TimerPage() = default;
};

class ScriptExecutor {
public:
    static constexpr int kNestingLimit = 100;

    // page: the page of the calling context; null (no frame or window) runs nothing. A run past
    // the limit throws the Error "too many nesting SetTimeOut" into the calling script instead.
    static void ExecuteTimeoutExpr(TimerPage* page, String code);
    // Calls function with the page's global as receiver; its exception passes to the caller.
    static void executeTimeoutFunction(TimerPage* page, v8::Local<v8::Function> function, int argc,
                                       v8::Local<v8::Value> argv[]);
};

}  // namespace kova
