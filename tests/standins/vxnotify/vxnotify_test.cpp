/*
 * Loads the notification library from VXNOTIFY_PATH at run time and calls it through function
 * pointers looked up by name. The fixture holds one load for the length of a test. The first test
 * takes a source from opening through reports to closing, the second collects the refusal codes.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "standins/vxnotify/vxnotify.h"

namespace {

// Loads the stand-in by its file, as a program that found it by name would use it.
class VxNotify : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW makes an unresolved function fail here and not at its first call. RTLD_LOCAL
        // keeps the exports out of the global lookup, so they are reached through bind.
        library = ::dlopen(VXNOTIFY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
    }
    void TearDown() override { ::dlclose(library); }

    // dlsym gives an untyped address, so F must match the exported function's real signature. The
    // pointer is null for a missing name and dangles once TearDown has unloaded the library.
    template <class F>
    F bind(const char* name) {
        return reinterpret_cast<F>(::dlsym(library, name));
    }

    void* library = nullptr;
};

TEST_F(VxNotify, OpensReportsAndClosesALocalSource) {
    auto init = bind<InitDefaultEventSourceFunction>("InitDefaultEventSource");
    auto open = bind<OpenEventSourceFunction>("OpenEventSource");
    auto report = bind<ReportEventLogExFunction>("ReportEventLogEx");
    auto reportDefault = bind<ReportEventLogFunction>("ReportEventLog");
    auto close = bind<CloseEventSourceFunction>("CloseEventSource");
    ASSERT_TRUE(init && open && report && reportDefault && close);

    EXPECT_EQ(init("Test Source"), 0);
    VxEventSource handle = 0;
    ASSERT_EQ(open(nullptr, "Test Source", &handle), 0);
    // Handles are positive, so the 0 it started from cannot pass for an open source.
    EXPECT_GT(handle, 0);
    EXPECT_EQ(report(handle, 4, 5, 0xC0050384u, "vxnotify stand-in test entry", 0), 0);
    EXPECT_EQ(reportDefault(4, 1, "vxnotify stand-in default entry"), 0);
    EXPECT_EQ(close(handle), 0);
    // A closed handle is forgotten: a report and a second close both give -1.
    EXPECT_EQ(report(handle, 4, 5, 1, "after close", 0), -1);
    EXPECT_EQ(close(handle), -1);
}

TEST_F(VxNotify, RefusesBadArgumentsAndRemoteServers) {
    auto init = bind<InitDefaultEventSourceFunction>("InitDefaultEventSource");
    auto open = bind<OpenEventSourceFunction>("OpenEventSource");
    auto report = bind<ReportEventLogExFunction>("ReportEventLogEx");
    VxEventSource handle = 0;
    EXPECT_EQ(init(nullptr), -1);
    EXPECT_EQ(init(""), -1);
    // A named remote server has its own code, -3, apart from -1 for bad arguments; a null server
    // means the local one.
    EXPECT_EQ(open("otherhost", "Test Source", &handle), -3);
    EXPECT_EQ(open(nullptr, nullptr, &handle), -1);
    EXPECT_EQ(open(nullptr, "Test Source", nullptr), -1);
    // None of the refused calls may have stored a handle.
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(report(12345, 1, 0, 1, "unknown handle", 0), -1);
}

}  // namespace
