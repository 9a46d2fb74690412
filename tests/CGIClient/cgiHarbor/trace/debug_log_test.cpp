/*
 * Checks how trace lines are composed and where they go. DebugLog puts the module's and the
 * program's name before the text and hands the line to the current sink, which the tests replace
 * by a capture; after Init, the traces of the database and message layers take the same path. The
 * module name and the sinks outlive a single call, so several tests set them up or put them back
 * around their checks. The last tests cover the log record and the cleaning of request text.
 */
#include <gtest/gtest.h>

#include <cstdarg>

#include "com/layer_trace.h"
#include "ipc/layer_trace.h"
#include "os/library.h"
#include "os/module_file.h"
#include "CGIClient/cgiHarbor/support/debug_log_capture.h"
#include "trace/debug_log.h"
#include "trace/log_client.h"
#include "trace/trace_text.h"

namespace {

std::string compose(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = DebugLog::ComposeLine(format, args);
    va_end(args);
    return line;
}

std::string programName() {
    std::string path = OS::moduleFileName();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
    // name.
    return path.substr(path.rfind('/') + 1);
}

// The program's name is dropped first, then as many folders as levels says: "/A/B/C/prog" with 2
// loses prog, C and B and leaves "/A/". A path with too few folders gives no folder at all rather
// than a shorter one.
TEST(TraceFolder, TakesTheFolderLevelsAboveTheProgramsOwn) {
    struct Case {
        const char* path;
        int levels;
        const char* folder;
    } cases[] = {
        {"/A/B/C/prog", 2, "/A/"},
        {"/A/B/C/prog", 0, "/A/B/C/"},
        {"/B/C/prog", 2, "/"},
        {"C/prog", 2, ""},
        {"/C/prog", 2, ""},
        {"", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DebugLog::TraceFolder(c.path, c.levels), c.folder) << c.path;
}

TEST(TraceLine, BracketsModuleAndProgramThenTheText) {
    DebugLog::LoadTraceLibrary("", "", "cgiHarbor", true);
    EXPECT_EQ(compose("%s - UID = %s", "GetUID", "a\tb"), "[cgiHarbor][" + programName() + "]GetUID - UID = a\tb");
    DebugLog::LoadTraceLibrary("", "", nullptr, true);
    EXPECT_EQ(compose("x%d", 5), "[][" + programName() + "]x5");
}

TEST(TraceLine, NeverExceeds4095Characters) {
    std::string module(1100, 'm');  // cut to 1023
    DebugLog::LoadTraceLibrary("", "", module.c_str(), true);
    std::string text(5000, 't');
    std::string line = compose("%s", text.c_str());
    // The limit covers the whole line: 1025 characters go to the bracketed module, then comes the
    // program's name, and the text gets what remains of the 4095.
    EXPECT_EQ(line.size(), 4095u);
    EXPECT_EQ(line.substr(0, 1025), "[" + std::string(1023, 'm') + "]");
    EXPECT_EQ(line.back(), 't');
    // The module name stays set after the call, so the long one is replaced before other tests
    // compose lines.
    DebugLog::LoadTraceLibrary("", "", "cgiHarbor", true);
}

TEST(TraceLine, TraceCallsReachTheSinkWithLevelSourceAndLine) {
    DebugLogCapture capture;
    DebugLog::TraceA(69, "src", 42, "%s - init fail", "main");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, 69);
    EXPECT_EQ(capture.lines[0].source, "src");
    EXPECT_EQ(capture.lines[0].line, 42);
    EXPECT_NE(capture.lines[0].message.find("]main - init fail"), std::string::npos);
}

TEST(TraceLine, InitJoinsTheLayersTracesToTheProgramsTrace) {
    // Taking the sinks off gives back those that were set, which are restored below; with none
    // left, the lines can reach the capture only if Init connects both layers.
    LayerTrace::Sink databaseLayer = LayerTrace::setSink(nullptr);
    IpcTrace::Sink messageLayer = IpcTrace::setSink(nullptr);
    DebugLog::Init("fendebug.ini", "libvxdbg20.so", 2, "cgiHarbor", false);
    DebugLogCapture capture;
    LayerTrace::traceW(68, "ADOHelper", 113, "%s - %s", "InternalThrowADOException", "caf\xC3\xA9");
    LayerTrace::traceA(5, "smu_CVxNotifyDLL", 78, "error = %d", 126);
    IpcTrace::write(69, "ipc_Serializer", 12, "spill %s", "failed");
    LayerTrace::setSink(databaseLayer);
    IpcTrace::setSink(messageLayer);

    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0].level, 68);
    EXPECT_EQ(capture.lines[0].source, "ADOHelper");
    EXPECT_EQ(capture.lines[0].line, 113);
    EXPECT_NE(capture.lines[0].message.find("[cgiHarbor]["), std::string::npos);
    EXPECT_NE(capture.lines[0].message.find("]InternalThrowADOException - caf\xC3\xA9"), std::string::npos);
    EXPECT_TRUE(capture.lines[0].wide);
    EXPECT_FALSE(capture.lines[1].wide);
    EXPECT_NE(capture.lines[1].message.find("]error = 126"), std::string::npos);
    EXPECT_EQ(capture.lines[2].source, "ipc_Serializer");
    EXPECT_NE(capture.lines[2].message.find("]spill failed"), std::string::npos);
}

TEST(TraceLibrary, BoundOnlyWhenLoadedAndStarted) {
    EXPECT_FALSE(DebugLog::LoadTraceLibrary("/nonexistent/fendebug.ini", "/nonexistent/libvxdbg20.so", "m", false));
    OS::redirectLibrary("libvxdbg20.so", VXDBG20_PATH);
    // The settings file does not exist, yet the library is bound, so a missing file is no reason
    // to refuse.
    EXPECT_TRUE(DebugLog::LoadTraceLibrary("/nonexistent/fendebug.ini", "libvxdbg20.so", "m", false));
    // The redirect is still in force, so the refusal comes from the arguments and not from a
    // library that cannot be found.
    EXPECT_FALSE(DebugLog::LoadTraceLibrary("", "libvxdbg20.so", "cgiHarbor", true));
    OS::redirectLibrary("libvxdbg20.so", "");
}

TEST(LogRecord, EightTabSeparatedFields) {
    CCmdProtocol record = LogClient::MakeRecord(-5, 4000000000u, 77, 69, u"", 1, u"[m][p]a\tb");
    // The text is the last field, so its own tab stays in without shifting any field before it.
    // The second number is above the signed 32-bit range and must be printed unsigned.
    EXPECT_EQ(std::u16string(record.c_str()), u"LOG_WRITE\t-5\t4000000000\t77\t69\t\t1\t[m][p]a\tb");
    // Two bytes for each UTF-16 unit, with the terminator included.
    EXPECT_EQ(record.WireBytes(), (record.size() + 1) * 2);
}

TEST(TraceText, RequestTextLosesLineAndFieldBreaks) {
    EXPECT_TRUE(IsSingleField("abc def"));
    EXPECT_TRUE(IsSingleField(""));
    EXPECT_FALSE(IsSingleField("a\tb"));
    EXPECT_FALSE(IsSingleField("a\rb"));
    EXPECT_FALSE(IsSingleField("a\n"));
    // Each break becomes one space, so "\r\n" gives two and the length does not change.
    EXPECT_EQ(TraceSafe("a\tb\r\nc"), "a b  c");
}

}  // namespace
