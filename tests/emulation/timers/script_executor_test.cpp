// Timer code runs at once, nested in the calling script, and each page refuses to nest it more than
// 100 levels deep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/recorder.h"
#include "emulation/support/script_context.h"
#include "platform/String.h"
#include "timers/script_executor.h"

namespace {

using kova::ScriptExecutor;
using lumotest::Recorder;
using lumotest::ScriptContext;

constexpr const char* kTooDeep = "too many nesting SetTimeOut";

// A page whose evaluation runs the code in the current context and keeps its exceptions.
class TestPage : public kova::TimerPage {
public:
    // Handed out by reference, so the executor changes the same counter that the tests read and
    // preset.
    int& timerNestingCount() override { return nesting; }
    // Runs in the context of the calling script, so timer code shares its global variables. The
    // TryCatch ends the exception here: the caller of a string timer sees nothing of it, and the
    // text is left in failures.
    void evaluate(const String& code) override {
        v8::Isolate* isolate = v8::Isolate::GetCurrent();
        v8::Local<v8::Context> context = isolate->GetCurrentContext();
        v8::TryCatch tryCatch(isolate);
        v8::Local<v8::String> source =
            v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(code.characters()),
                                       v8::NewStringType::kNormal, static_cast<int>(code.length()))
                .ToLocalChecked();
        v8::Local<v8::Script> script;
        if (v8::Script::Compile(context, source).ToLocal(&script) && !script->Run(context).IsEmpty())
            return;
        // The conversion to text can itself fail and give null, which is recorded as "?".
        v8::String::Utf8Value text(isolate, tryCatch.Exception());
        failures.push_back(*text ? *text : "?");
    }
    v8::Local<v8::Object> globalObject() override { return v8::Isolate::GetCurrent()->GetCurrentContext()->Global(); }
    void crashOnFatalError() override { ADD_FAILURE() << "the engine is not dead"; }

    int nesting = 0;
    std::vector<std::string> failures;
};

// setTimeout(code or function, delay, args...) of a page, or of no page when the data is null.
void setTimer(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // The page pointer travels in the function's data; for timerWithoutPage it is null and is
    // passed on as such.
    auto* page = static_cast<TestPage*>(info.Data().As<v8::External>()->Value());
    if (info[0]->IsFunction()) {
        std::vector<v8::Local<v8::Value>> args;
        // Arguments 0 and 1 are the callee and the delay, so setTimeout(f, 10, 2, 3) passes on 2
        // and 3. The delay itself is not read.
        for (int i = 2; i < info.Length(); ++i)
            args.push_back(info[i]);
        ScriptExecutor::executeTimeoutFunction(page, info[0].As<v8::Function>(), static_cast<int>(args.size()), args.data());
    } else {
        // A first argument that is not a function is converted to a string and run as code.
        v8::String::Value code(info.GetIsolate(), info[0]);
        ScriptExecutor::ExecuteTimeoutExpr(page, String(reinterpret_cast<const Utf16Unit*>(*code), code.length()));
    }
    info.GetReturnValue().Set(1);
}

class ScriptExecutorTest : public ::testing::Test {
protected:
    static void installTimers(TestPage* page, v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
        global->Set(isolate, "setTimeout", v8::FunctionTemplate::New(isolate, setTimer, v8::External::New(isolate, page)));
        global->Set(isolate, "timerWithoutPage", v8::FunctionTemplate::New(isolate, setTimer, v8::External::New(isolate, nullptr)));
    }

    Recorder recorder;
    // Declared before context, whose constructor stores the address of page in the timer
    // functions. Members are destroyed in reverse, so the context goes before the page it points
    // to.
    TestPage page;
    ScriptContext context{[this](v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
        installTimers(&page, isolate, global);
    }};
};

// Each level calls setTimeout on itself. Levels 1 to 99 see the call return normally, and the call
// made at level 100 throws, so caught becomes "100:" and the message. The exception is caught
// there and each level undoes its own depth++, which brings depth back to 0.
const char* const kNestedFunctionTimers =
    "var depth = 0, deepest = 0, caught = '';"
    "function nest() {"
    "  depth++; deepest = Math.max(deepest, depth);"
    "  try { setTimeout(nest, 0); } catch (e) { caught = depth + ':' + e.message; }"
    "  depth--;"
    "}"
    "setTimeout(nest, 0); [deepest, caught, depth].join()";

TEST_F(ScriptExecutorTest, FunctionTimersNestAHundredLevelsAndTheNextCallThrowsIntoTheHundredth) {
    EXPECT_EQ(context.run(kNestedFunctionTimers), std::string("100,100:") + kTooDeep + ",0");
    // The count must fall back to 0 as the levels return; the second run would otherwise be
    // refused before reaching 100.
    EXPECT_EQ(page.nesting, 0);
    EXPECT_EQ(context.run(kNestedFunctionTimers), std::string("100,100:") + kTooDeep + ",0") << "a later script nests again";
}

TEST_F(ScriptExecutorTest, StringTimersNestAHundredLevelsToo) {
    EXPECT_EQ(context.run("var d = 0, most = 0, c = '';"
                          "var code = \"d++; most = Math.max(most, d);"
                          " try { setTimeout(code) } catch (e) { c = d + ':' + e.message } d--\";"
                          "setTimeout(code); [most, c, d].join()"),
              std::string("100,100:") + kTooDeep + ",0");
    EXPECT_EQ(page.nesting, 0);
    // The refusal is thrown into the calling code, whose own catch takes it, so no exception
    // reaches evaluate.
    EXPECT_TRUE(page.failures.empty());
}

TEST_F(ScriptExecutorTest, TimerCodeRunsAtOnceWithItsArguments) {
    // The script's \t escape puts a real tab into the code. The code runs with it, giving 1 + 2 =
    // 3, while the log line shows "?" in its place.
    EXPECT_EQ(context.run("setTimeout('x = 1;\\tz = 2', 1000); x + z"), "3");
    const std::vector<lumotest::LogEntry> logs = recorder.logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].text, "[ScriptExecutor][ExecuteTimeoutExpr], SRC=[x = 1;?z = 2]");
    EXPECT_EQ(logs[0].level, 0);
    EXPECT_EQ(logs[0].file, "..\\emulation\\ScriptExecutor");

    // The delay of 10 is dropped: a + b is 2 + 3 = 5 and arguments.length is 2.
    EXPECT_EQ(context.run("setTimeout(function (a, b) { r = [this === globalThis, a + b, arguments.length].join(); }, 10, 2, 3);"
                          "r"),
              "true,5,2");
}

TEST_F(ScriptExecutorTest, FailuresOfTimerCodeAndRefusalsRestoreTheCount) {
    // An error in string code stops at the page's evaluate, so the caller goes on; an error in a
    // function timer, as in the next script, passes through to the caller's catch.
    EXPECT_EQ(context.run("setTimeout('throw new Error(\"in timer\")'); 'caller goes on'"), "caller goes on");
    EXPECT_EQ(page.failures, std::vector<std::string>{"Error: in timer"});
    EXPECT_EQ(context.run("try { setTimeout(function () { throw new Error('inner'); }, 0); 'no' } catch (e) { e.message }"),
              "inner");
    EXPECT_EQ(page.nesting, 0);

    // Starting at the limit makes the very next timer of either kind fail. Neither body runs, and
    // the count must stay as it was, since a refused call that lowered it would let later timers
    // nest too deep.
    page.nesting = ScriptExecutor::kNestingLimit;
    EXPECT_EQ(context.run("var ran = []; var refused = [];"
                          "try { setTimeout('ran.push(1)') } catch (e) { refused.push(e.message) }"
                          "try { setTimeout(function () { ran.push(2) }) } catch (e) { refused.push(e.message) }"
                          "[ran.length, refused.join(';')].join()"),
              std::string("0,") + kTooDeep + ";" + kTooDeep);
    EXPECT_EQ(page.nesting, ScriptExecutor::kNestingLimit);
}

TEST_F(ScriptExecutorTest, WithoutAPageNothingRunsAndNothingIsThrown) {
    // typeof x stays "undefined" only if neither the string nor the function ran, and an exception
    // would have made run answer "throws: " instead.
    EXPECT_EQ(context.run("timerWithoutPage('x = 3'); timerWithoutPage(function () { x = 4; }); typeof x"), "undefined");
    EXPECT_EQ(recorder.countLogs("[ScriptExecutor]"), 0);
}

}  // namespace
