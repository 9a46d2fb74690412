/*
 * Checks that a hook looping forever can be stopped and that the isolate runs scripts again
 * afterwards. The main thread runs the trigger while a second thread requests termination every 10
 * ms, for at most 3000 rounds, until `done` is set.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

struct LoopingHook {
    const char* hook;
    const char* trigger;
};

// A hook that never returns is stopped by TerminateExecution like any script.
TEST(HookTermination, TerminateStopsALoopingHook) {
    const LoopingHook hooks[] = {
        {"beforeEval", "eval('1')"},
        {"beforeEval", "window.eval('1')"},
        {"beforeEval", "Function('return 1')"},
        {"beforeUnescape", "unescape('abcdefghijk')"},
        {"unescapeParamTooLong", "unescape('x'.repeat(101))"},
        {"afterUnescape", "unescape('%41'.repeat(101))"},
        {"concatShellCode", "var s = units(0x0C0C, 16000); s + s"},
    };
    for (const LoopingHook& h : hooks) {
        SCOPED_TRACE(h.trigger);
        // The recording prelude stays in front because the last trigger needs units(); the
        // assignment then replaces one hook.
        ScriptHarness harness(std::string(enginetest::kRecordingHooks) + h.hook + " = function () { for (;;) {} };");
        std::atomic<bool> done{false};
        std::thread stopper([&] {
            for (int i = 0; i < 3000 && !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                harness.isolate()->TerminateExecution();
            }
        });
        std::string result = harness.run(std::string(h.trigger) + "; 'went on'");
        done = true;
        stopper.join();
        // run() cancels the termination it saw, but the stopper may request another before it is
        // joined, which would end the next script.
        harness.isolate()->CancelTerminateExecution();
        EXPECT_EQ(result, "terminated");
        EXPECT_EQ(harness.run("'runs again'"), "runs again");
    }
}

}  // namespace
