/*
 * Runs timer code synchronously inside the calling script, either as source text through the
 * page's evaluate or as a function called on its global object. Both paths first count themselves
 * in the page's nesting counter with a TimerRun and stop there when it refuses.
 */
#include "timers/script_executor.h"

#include "events/host_events.h"
#include "events/text_conversions.h"
#include "platform/String.h"

namespace kova {

namespace {

constexpr const char* kLogFile = "..\\emulation\\ScriptExecutor";

// One timer run of a page, counted while it lasts; refused past the limit.
class TimerRun {
public:
    // Counts before the check, so the 100th nested run passes and the 101st is refused; the
    // destructor takes the count back after a refusal too.
    explicit TimerRun(TimerPage& page) : count_(page.timerNestingCount()) { ++count_; }
    ~TimerRun() { --count_; }
    TimerRun(const TimerRun&) = delete;
    TimerRun& operator=(const TimerRun&) = delete;

    // False after throwing the refusal into the calling script.
    bool allowed(v8::Isolate* isolate) const {
        if (count_ <= ScriptExecutor::kNestingLimit)
            return true;
        isolate->ThrowException(v8::Exception::Error(v8::String::NewFromUtf8Literal(isolate, "too many nesting SetTimeOut")));
        return false;
    }

private:
    // Refers to the page's own counter, so the page has to outlive the run.
    int& count_;
};

}  // namespace

void ScriptExecutor::ExecuteTimeoutExpr(TimerPage* page, String code) {
    if (!page)
        return;
    TimerRun run(*page);
    if (!run.allowed(v8::Isolate::GetCurrent()))
        return;
    KOVA_LOG(0, kLogFile) << "[ScriptExecutor][ExecuteTimeoutExpr], SRC=[" << StringToStdString(code) << "]";
    page->evaluate(code);
}

void ScriptExecutor::executeTimeoutFunction(TimerPage* page, v8::Local<v8::Function> function, int argc,
                                            v8::Local<v8::Value> argv[]) {
    if (!page)
        return;
    v8::Isolate* isolate = function->GetIsolate();
    TimerRun run(*page);
    if (!run.allowed(isolate))
        return;
    v8::HandleScope scope(isolate);
    // An empty result means that the function threw; IsEmpty() merely uses the result up, and the
    // exception stays pending for the calling script.
    function->Call(isolate->GetCurrentContext(), page->globalObject(), argc, argv).IsEmpty();
    if (isolate->IsDead())
        page->crashOnFatalError();
}

}  // namespace kova
