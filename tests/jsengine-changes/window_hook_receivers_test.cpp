// The window's receivers of the engine's hook calls, reached by the engine and by scripts, as the
// host sees them through its callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/host_events.h"
#include "jsengine-changes/script_harness.h"
#include "jsengine-changes/window_hook_receivers.h"
#include "worker/current_worker.h"
#include "worker/eval_silence.h"
#include "worker/js_script_worker.h"

namespace {

// Its value is unused. The worker is given its address as root, and callbacks compare against that
// address to check that an event belongs to this worker.
int behaviorRoot;
std::vector<std::string> sent;  // in order: "0 name|object|args...", "2 text", "3", "6 level|text|file|line"

// A call without arguments ends the row at the object name, while one empty argument adds a
// trailing bar, so "_global" and "_global|" are different outcomes in the tables below.
void onReport(void* root, const char* name, const char* object, std::vector<std::string>* args, intptr_t) {
    std::string row = "0 " + std::string(name) + "|" + object;
    for (const std::string& arg : *args)
        row += "|" + arg;
    sent.push_back(root == &behaviorRoot ? row : "wrong root");
}
int onScriptText(void* root, const char* text, intptr_t, intptr_t) {
    sent.push_back(root == &behaviorRoot ? "2 " + std::string(text) : "wrong root");
    return 0;
}
void onEvaluationEnd(void* root, intptr_t) { sent.push_back(root == &behaviorRoot ? "3" : "wrong root"); }
// A log event carries no root, so unlike the other callbacks this one cannot check which worker it
// came from.
void onLog(int level, const char16_t* text, const char* file, int line, intptr_t) {
    std::string narrow;
    // Keeps the low byte of each UTF-16 unit, which is enough for the ASCII texts the tests log.
    for (const char16_t* c = text; *c; ++c)
        narrow.push_back(static_cast<char>(*c));
    sent.push_back("6 " + std::to_string(level) + "|" + narrow + "|" + file + "|" + std::to_string(line));
}

// The cast to the common callback type hides a wrong signature from the compiler, so the callback
// passed must match what its slot is called with.
template <typename Callback>
void registerSlot(int slot, Callback callback) {
    kova::HostEvents::registerEvent(slot, reinterpret_cast<LumoEventCallback>(callback), 0);
}

// Registered slots, the current worker and the silence flag live outside the fixture, so they are
// set before each test and cleared after it. Otherwise one test's silence or callbacks would carry
// over to the next.
class WindowHookReceivers : public ::testing::Test {
protected:
    void SetUp() override {
        registerSlot(LUMO_EVENT_BEHAVIOR_REPORT, onReport);
        registerSlot(LUMO_EVENT_SCRIPT_TEXT, onScriptText);
        registerSlot(LUMO_EVENT_EVALUATION_END, onEvaluationEnd);
        registerSlot(LUMO_EVENT_LOG, onLog);
        kova::setCurrentWorker(worker.get());
        kova::setEvalSilence(false);
        sent.clear();
    }
    void TearDown() override {
        for (int slot = 0; slot < kova::HostEvents::kSlotCount; ++slot)
            kova::HostEvents::unregisterEvent(slot);
        // TearDown runs before the fixture's members are destroyed, so the current worker is unset
        // while the object still exists.
        kova::setCurrentWorker(nullptr);
        kova::setEvalSilence(false);
    }

    // What the host is sent while script runs (the script's value must be undefined or a number).
    std::vector<std::string> sentBy(const std::string& script) {
        // Drops rows from earlier scripts, so the returned list belongs to this script alone. The
        // page itself is kept, and what a script changes there is seen by the next call in the
        // same test.
        sent.clear();
        const std::string result = page.run(script);
        // Without this check a script that fails early could pass a case that expects no rows.
        EXPECT_EQ(result.find("throws"), std::string::npos) << script << ": " << result;
        return sent;
    }

    std::unique_ptr<kova::JSScriptWorker> worker = std::make_unique<kova::JSScriptWorker>(nullptr, nullptr, &behaviorRoot);
    enginetest::ScriptHarness page{"", false, kova::installWindowHookReceivers};
};

using Rows = std::vector<std::string>;

TEST_F(WindowHookReceivers, EngineAndScriptCallsReachTheHost) {
    const std::string longText(101, 'A');
    // Eval and unescape texts of 10 units send nothing and 11 do. Eval text keeps its case, with
    // line breaks and non-ASCII characters turned into '?', while unescape and ConcatShellCode
    // text is lower-cased. beforeUnescape leaves out objects, null and undefined. kova_log sends
    // nothing with four or six arguments, and its line number wraps to 32 bits: 3e10 - 7 *
    // 4294967296 = -64771072.
    const struct {
        std::string script;
        Rows sent;
    } cases[] = {
        {"eval('1+1+1+1+11')", {}},
        {"eval('1+1+1+1+1+1')", {"0 eval|window|1+1+1+1+1+1", "2 1+1+1+1+1+1"}},
        {"eval(42)", {}},
        {"eval('var a = 1;\\nvar b = \"\\u00e9\";')", {"0 eval|window|var a = 1;?var b = \"?\";", "2 var a = 1;?var b = \"?\";"}},
        {"beforeEval('12345678901')", {"0 eval|window|12345678901", "2 12345678901"}},
        {"unescape('0123456789')", {}},
        {"unescape('%41BCDEFGHIJ')", {"0 unescape|_global|%41bcdefghij"}},
        {"unescape('" + longText + "')",
         {"0 unescape|_global|LongUnescape.Dynamic", "0 unescape|_global|" + std::string(101, 'a')}},
        {"beforeUnescape({}, 5, null, undefined, true, 'AB')", {"0 unescape|_global|5|true|ab"}},
        {"beforeUnescape()", {"0 unescape|_global"}},
        {"unescapeParamTooLong('ignored')", {"0 unescape|_global|LongUnescape.Dynamic"}},
        {"concatShellCode('ABC'); concatShellCode(null)", {"0 ConcatShellCode|_global|abc", "0 ConcatShellCode|_global|"}},
        {"var s = String.fromCharCode(0x0C0C).repeat(16000); s += s; s.length",
         {"0 ConcatShellCode|_global|concatheapsprayslicecode"}},
        {"logSingleString('A\\tBC'); logSingleString(null); logSingleString(''); logSingleString()",
         {"0 logSingleString|_global|A?BC", "0 logSingleString|_global|", "0 logSingleString|_global|",
          "0 logSingleString|_global|undefined"}},
        {"endEval(1)", {"3"}},
        {"afterUnescape('x'); unescape('%41' + '" + longText + "').length", {"0 unescape|_global|LongUnescape.Dynamic",
                                                                            "0 unescape|_global|%41" + std::string(101, 'a')}},
        {"kova_log(2, 'Tag', 'some text', 'dir\\\\file.cpp', 7)", {"6 2|[Tag] some text|dir\\file.cpp|7"}},
        {"kova_log(99, null, 1.5, null, 'x'); kova_log(-1, 't', 'u', 'f', 3e10)",
         {"6 99|[] 1.5||0", "6 -1|[t] u|f|-64771072"}},
        {"kova_log(1, 't', 'x', 'f'); kova_log(1, 't', 'x', 'f', 1, 1)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(sentBy(c.script), c.sent);
    }
}

// The exact text 'var kova_eval_not_output;' is the switch: it is not reported itself, and it
// silences the evals after it.
TEST_F(WindowHookReceivers, TheSilencerStopsEvalReportsUntilTheFlagIsCleared) {
    EXPECT_EQ(sentBy("eval('var kova_eval_not_output; ')"),
              (Rows{"0 eval|window|var kova_eval_not_output; ", "2 var kova_eval_not_output; "}))
        << "a trailing space makes an ordinary text";
    EXPECT_EQ(sentBy("eval('var kova_eval_not_output;'); eval('1+1+1+1+1+1')"), Rows{});
    // The flag outlasts the script that set it, yet it holds back eval rows only: the
    // ConcatShellCode report still arrives.
    EXPECT_EQ(sentBy("eval('1+1+1+1+1+1'); concatShellCode('X')"), Rows{"0 ConcatShellCode|_global|x"});
    kova::setEvalSilence(false);  // what the worker does at the start of each run
    EXPECT_EQ(sentBy("eval('1+1+1+1+1+1')"), (Rows{"0 eval|window|1+1+1+1+1+1", "2 1+1+1+1+1+1"}));
}

TEST_F(WindowHookReceivers, WithoutACurrentWorkerOnlyTheLogLineIsSent) {
    kova::setCurrentWorker(nullptr);
    // With the log slot empty, the first script's empty result speaks for the report, text and end
    // slots alone. The slot is filled again to show that a log line needs no worker.
    kova::HostEvents::unregisterEvent(LUMO_EVENT_LOG);
    EXPECT_EQ(sentBy("eval('1+1+1+1+1+1'); endEval(); logSingleString('a')"), Rows{});
    registerSlot(LUMO_EVENT_LOG, onLog);
    EXPECT_EQ(sentBy("kova_log(1, 't', 'x', 'f', 2)"), Rows{"6 1|[t] x|f|2"});
}

TEST_F(WindowHookReceivers, ReceiversCannotBeDeletedButCanBeReplaced) {
    // The delete answers false and leaves the function in place, and a direct call returns
    // undefined to the script.
    EXPECT_EQ(page.run("[delete beforeEval, typeof beforeEval, String(beforeEval('12345678901'))].join()"),
              "false,function,undefined");
    // The property can still be assigned. With a number in its place there is no function to call,
    // and eval goes on without sending rows.
    EXPECT_EQ(sentBy("beforeEval = 1; eval('1+1+1+1+1+1')"), Rows{}) << "a page that overwrites the hook runs eval unreported";
}

}  // namespace
