/*
 * Runs scripts in the engine in two ways: through the diagnostic exports of the library opened
 * with dlopen, and directly through ScriptIsolate. The first way checks result codes, the text
 * buffer and which symbols can be seen. The second checks that terminate, called from another
 * thread or between scripts, stops a running script and leaves the isolate usable.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/engine_runtime.h"

namespace {

TEST(EngineLibrary, RunsScriptThroughDlopenedLibraryOnPatchedEngine) {
    void* lib = dlopen(LUMO64_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Run = int (*)(const char*, char*, int);
    using Level = int (*)();
    auto run = reinterpret_cast<Run>(dlsym(lib, "LumoDiagRunScript"));
    auto level = reinterpret_cast<Level>(dlsym(lib, "LumoDiagEnginePatchLevel"));
    ASSERT_NE(run, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_GE(level(), 1);

    char out[64];
    EXPECT_EQ(run("[1, 2, 3].map(x => x * 7).join('-')", out, sizeof out), 0);
    EXPECT_STREQ(out, "7-14-21");
    EXPECT_EQ(run("throw new Error('boom')", out, sizeof out), -14);
    EXPECT_STREQ(out, "Error: boom");
    // A result too long for the buffer is cut and still answers 0: 8 bytes hold 7 characters and
    // the terminator.
    EXPECT_EQ(run("'x'.repeat(100)", out, 8), 0);
    EXPECT_STREQ(out, "xxxxxxx");
    EXPECT_EQ(run(nullptr, out, sizeof out), -1);
    // Only the exports are visible: no engine symbol leaks out of the library.
    EXPECT_EQ(dlsym(lib, "_ZN2v82V810InitializeEv"), nullptr);
    // Left loaded: the engine platform lives until the process ends.
}

TEST(ScriptIsolate, TerminateStopsEndlessLoopAndNextScriptRuns) {
    kova::ScriptIsolate isolate;
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        // Asks again every 10 ms, because a request made before the script has started does not
        // stop it. The count ends the thread after about 10 seconds.
        for (int i = 0; i < 1000 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            isolate.terminate();
        }
    });
    std::string result;
    EXPECT_FALSE(isolate.run("for (;;) {}", &result));
    done = true;
    // Joined before the next script, so that no late terminate can hit it.
    stopper.join();
    EXPECT_EQ(result, "terminated");
    EXPECT_TRUE(isolate.run("6 * 7", &result));
    EXPECT_EQ(result, "42");
}

TEST(ScriptIsolate, TerminateAfterScriptEndedDoesNotKillTheNextOne) {
    kova::ScriptIsolate isolate;
    std::string result;
    EXPECT_TRUE(isolate.run("1", &result));
    isolate.terminate();
    EXPECT_TRUE(isolate.run("'still ' + 'alive'", &result));
    EXPECT_EQ(result, "still alive");
}

}  // namespace
