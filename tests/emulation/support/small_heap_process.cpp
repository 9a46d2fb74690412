/*
 * Runs a test body in a child process under a small V8 heap and reports its answer through the
 * exit code.
 */
#include "emulation/support/small_heap_process.h"

#include <gtest/gtest.h>
#include <v8.h>

#include <cstdlib>

namespace lumotest {

void expectInSmallHeapProcess(const std::function<bool(Recorder&)>& body) {
    // This style starts the program anew for the child, so V8 is not yet initialised when the flag
    // is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            v8::V8::SetFlagsFromString("--max-old-space-size=24");
            V8Initialize();
            Recorder recorder;
            InitializeParser();
            const bool ok = body(recorder);
            FinalizeParser();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace lumotest
