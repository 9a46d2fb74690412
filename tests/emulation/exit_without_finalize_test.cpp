// A host that ends the process while a page worker and its document still exist, without
// finalising the library, exits cleanly: nothing is released after its tables are gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "emulation/support/recorder.h"

namespace {

using lumotest::Recorder;

// The engine and what its heap holds are left to the process's end, so the child, a fresh run
// of this program, does not check for leaks.
TEST(ExitWithoutFinalize, LiveWorkersAreLeftSafelyAtProcessExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0").c_str(), 1);
    EXPECT_EXIT(
        {
            V8Initialize();
            InitializeParser();
            const std::u16string html = u"<body><script>var x = 1</script></body>";
            LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://h/");
            LumoWorker* worker = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
            V8CreateContext(worker);
            V8EmulationScript(worker, u"document.createElement('div')", 5000);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    if (sanitizerOptions)
        setenv("ASAN_OPTIONS", sanitizerOptions, 1);
    else
        unsetenv("ASAN_OPTIONS");
}

}  // namespace
