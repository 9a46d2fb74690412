/*
 * Exercises a wrapper that binds a notification library at run time and forwards event calls to
 * it. The tests go from plain binding, through four traced calls against a recording fake, to the
 * two ways binding can fail. The wrapper binds in its constructor, so a fake, a redirect or a
 * trace capture has to be in place before the wrapper is created.
 */
#include <gtest/gtest.h>

#include "CGIClient/cgiHarbor/support/fake_notify.h"
#include "CGIClient/cgiHarbor/support/layer_trace_capture.h"
#include "notify/vxnotify_dll.h"

namespace {

TEST(CVxNotifyDLL, LoadsTheStandInByNameThroughTheRunpath) {
    CVxNotifyDLL notify;
    ASSERT_TRUE(notify.IsLoaded()) << OS::libraryError();
    VxEventSource handle = 0;
    EXPECT_EQ(notify.OpenEventSource(nullptr, "cgiharbor tests", &handle), 0);
    EXPECT_EQ(notify.CloseEventSource(handle), 0);
}

TEST(CVxNotifyDLL, TracesEachCallAndPassesTheArgumentsOn) {
    FakeNotify fake;
    ASSERT_TRUE(fake.loaded());
    LayerTraceCapture trace;
    {
        CVxNotifyDLL notify;
        ASSERT_TRUE(notify.IsLoaded());
        VxEventSource handle = 0;
        EXPECT_EQ(notify.InitDefaultEventSource("Source"), 0);
        EXPECT_EQ(notify.OpenEventSource(nullptr, "Source", &handle), 0);
        // The top bit of the event id is set, so it appears in two forms: the fake records
        // 0xC0050384, while the trace prints the same 32 bits as signed, 3221554052 - 4294967296 =
        // -1073413244. The 7 comes from the fake and must be handed back unchanged.
        EXPECT_EQ(notify.ReportEventLogEx(handle, 1, 5, 0xC0050384u, "text"), 7);
        EXPECT_EQ(notify.CloseEventSource(handle), 0);
    }
    std::string calls = fake.take();
    EXPECT_NE(calls.find("InitDefaultEventSource(Source)\nOpenEventSource((null), Source)\n"), std::string::npos)
        << calls;
    EXPECT_NE(calls.find(", 1, 5, 0xC0050384, 0, text)\nCloseEventSource("), std::string::npos) << calls;

    auto texts = trace.texts();
    // Three calls trace an entry and a return, the close only its entry: 3 * 2 + 1 = 7.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "CVxNotifyDLL::InitDefaultEventSource(Source)");
    EXPECT_EQ(texts[1], "CVxNotifyDLL::InitDefaultEventSource(Source) return 0");
    EXPECT_EQ(texts[2].rfind("CVxNotifyDLL::OpenEventSource(NULL, Source, ", 0), 0u);
    EXPECT_NE(texts[3].find(") return 0"), std::string::npos);
    EXPECT_NE(texts[4].find(", 1, 5, -1073413244, text)"), std::string::npos);
    EXPECT_NE(texts[5].find(", 1, 5, -1073413244, text) return 7"), std::string::npos);
    EXPECT_EQ(texts[6].rfind("CVxNotifyDLL::CloseEventSource(", 0), 0u);
    for (const auto& entry : trace.entries()) {
        EXPECT_TRUE(entry.narrow);
        EXPECT_EQ(entry.level, 5);
        EXPECT_EQ(entry.source, "smu_CVxNotifyDLL");
    }
}

TEST(CVxNotifyDLL, StaysUnboundWhenTheLibraryOrAnEntryPointIsMissing) {
    struct Case {
        const char* file;
        std::string trace;
        int line;
    };
    // The first file cannot be opened (126); the second loads but lacks the entry points (127).
    // The last number is the source line recorded with the trace, so moving those trace calls in
    // the wrapper means updating it here.
    const Case cases[] = {
        {"/nonexistent/libvxnotify.so", "CVxNotifyDLL::CVxNotifyDLL() LoadLibrary(vxnotify.dll) error = 126", 78},
        {"libm.so.6", "CVxNotifyDLL::CVxNotifyDLL() GetProcAddress error = 127", 65},
    };
    for (const Case& c : cases) {
        OS::redirectLibrary("libvxnotify.so", c.file);
        LayerTraceCapture trace;
        {
            CVxNotifyDLL notify;
            EXPECT_FALSE(notify.IsLoaded());
            VxEventSource handle = 0;
            EXPECT_EQ(notify.OpenEventSource(nullptr, "Source", &handle), -2);
            EXPECT_EQ(notify.ReportEventLogEx(handle, 1, 5, 1, "text"), -2);
        }
        auto entries = trace.entries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].text, c.trace);
        EXPECT_EQ(entries[0].line, c.line);
        OS::redirectLibrary("libvxnotify.so", "");
    }
}

}  // namespace
