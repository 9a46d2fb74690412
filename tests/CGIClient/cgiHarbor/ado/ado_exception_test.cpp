/*
 * Tests how an ADO error becomes a report that is traced, written to the event log and, if asked,
 * thrown as an exception. The fixture gives the program a known version, captures the trace and
 * records the calls made to the notification library as text. expectedReport rebuilds the report
 * for the current process and thread, so that it can be compared whole. The remaining tests cover
 * the code page of the event text, a library that fails to load and the version of the test
 * program itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "CGIClient/cgiHarbor/support/fake_notify.h"
#include "CGIClient/cgiHarbor/support/layer_trace_capture.h"
#include "ado/ado_exception.h"
#include "os/file_version.h"
#include "os/thread.h"
#include "os/utf8_conversion.h"

namespace {

class InternalThrowADOExceptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.loaded());
        // Each number packs two parts, high half first, so this is version 2.3.4.5. The reports
        // show it as 2.3.5: the third part is left out.
        OS::setFileVersionLookup([](const std::string& path) -> std::optional<OS::FileVersion> {
            if (path != OS::runningProgramPath())
                return std::nullopt;
            return OS::FileVersion{(2u << 16) | 3u, (4u << 16) | 5u};
        });
    }
    // The lookup outlives the fixture, so it is taken out again; the FileVersion test below needs
    // the real one.
    void TearDown() override { OS::setFileVersionLookup(nullptr); }

    // The report as the layer formats it, for this process and thread.
    static std::string expectedReport(const char* version, HRESULT hr, const std::string& description,
                                      const char* function, const char* file, int line) {
        char ids[256];
        unsigned pid = static_cast<unsigned>(::getpid());
        unsigned tid = static_cast<unsigned>(OS::currentThreadId());
        // Each value is printed in decimal and in hex. The error code is signed in decimal, so
        // E_FAIL reads -2147467259(0x80004005).
        std::snprintf(ids, sizeof ids, "Process ID:[ %u(0x%08x) ] Thread ID[ %u(0x%08x) ]\r\nError Code[ %d(0x%08x) ]",
                      pid, pid, tid, tid, hr, static_cast<unsigned>(hr));
        return "\r\nException Type: ADOException \r\nProgram:[ " + OS::runningProgramPath() + " ] (" + version +
               ") \r\n" + ids + "\r\nError Description[ " + description + " ]\r\nFunction:[" + function +
               "] Source file:[ " + file + "(" + std::to_string(line) + ") ]";
    }

    FakeNotify fake;
    LayerTraceCapture trace;
};

TEST_F(InternalThrowADOExceptionTest, TracesReportsAndThrowsTheDescription) {
    ComError error(ADO_E_ITEM_NOT_FOUND, u"ADODB.Recordset", u"No such field");
    try {
        ADOHelper::InternalThrowADOException(error, false, u"while reading", u"name=Port", "Reader::Read", "reader",
                                             42, true);
        FAIL() << "no exception";
    } catch (const ADOHelper::CADOException& e) {
        EXPECT_EQ(e.GetErrorCode(), ADO_E_ITEM_NOT_FOUND);
        // The info text is part of the message, but the parameter text "name=Port" is not: it
        // shows up only in the event log entry, as the parameter dump. what() stays generic, so
        // callers have to use GetErrorMessage.
        EXPECT_EQ(OS::utf8FromWide(e.GetErrorMessage()),
                  "ADOException: Code meaning = Unknown error 0x800A0CC1 Source = ADODB.Recordset Description = No "
                  "such field Info = while reading");
        EXPECT_STREQ(e.what(), "Unknown exception");
    }
    std::string report = expectedReport(
        "2.3.5", ADO_E_ITEM_NOT_FOUND,
        "ADOException: Code meaning = Unknown error 0x800A0CC1 Source = ADODB.Recordset Description = No such field "
        "Info = while reading",
        "Reader::Read", "reader", 42);
    auto entries = trace.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].text, "InternalThrowADOException - " + report);
    EXPECT_EQ(entries[0].level, 68);
    EXPECT_EQ(entries[0].source, "ADOHelper");
    EXPECT_EQ(entries[0].line, 113);
    EXPECT_FALSE(entries[0].narrow);

    std::string calls = fake.take();
    // Both calls are searched for as one string, which also checks that the default source is set
    // directly before the handle is opened.
    EXPECT_NE(calls.find("InitDefaultEventSource(Vantor Fenwatch Database Server)\n"
                         "OpenEventSource((null), Vantor Fenwatch Database Server)\n"),
              std::string::npos)
        << calls;
    // The search starts after the handle, whose value does not matter here. It runs on into the
    // close call, so it also proves that the source is closed right after the report.
    EXPECT_NE(calls.find(", 1, 5, 0xC0050384, 0, " + report + "\r\nParameter Dump: \r\nname=Port)\nCloseEventSource("),
              std::string::npos)
        << calls;
}

TEST_F(InternalThrowADOExceptionTest, GenericFailuresSkipTheEventLogUnlessAsked) {
    ComError error(E_FAIL);
    // With the last argument false the call returns instead of throwing. E_FAIL is traced but kept
    // out of the event log, until the second argument asks for it further down. Null texts come
    // out empty, and the "Info =" part is dropped altogether.
    ADOHelper::InternalThrowADOException(error, false, nullptr, nullptr, nullptr, nullptr, 7, false);
    EXPECT_EQ(fake.take(), "");
    ASSERT_EQ(trace.entries().size(), 1u);
    EXPECT_EQ(trace.entries()[0].text,
              "InternalThrowADOException - " +
                  expectedReport("2.3.5", E_FAIL,
                                 "ADOException: Code meaning = Unspecified error Source =  Description = ", "", "", 7));

    ADOHelper::InternalThrowADOException(error, true, nullptr, nullptr, nullptr, nullptr, 7, false);
    EXPECT_NE(fake.take().find("ReportEventLogEx("), std::string::npos);
}

TEST_F(InternalThrowADOExceptionTest, AProgramWithoutVersionShowsZeros) {
    OS::setFileVersionLookup([](const std::string&) { return std::optional<OS::FileVersion>(); });
    ADOHelper::InternalThrowADOException(ComError(E_POINTER), false, nullptr, nullptr, "f", "s", 1, false);
    ASSERT_FALSE(trace.entries().empty());
    EXPECT_NE(trace.entries()[0].text.find(" ] (0.0.0) \r\n"), std::string::npos);
}

TEST_F(InternalThrowADOExceptionTest, TheEventTextIsInTheAnsiCodePage) {
    // In code page 1252 the accented e is byte E9 and the euro sign byte 80; the Chinese character
    // has no byte there and becomes a question mark.
    ADOHelper::ReportADOErrorEvent(u"caf\u00e9 \u20ac \u4e2d", 1, 0xC0050384u);
    EXPECT_NE(fake.take().find("caf\xE9 \x80 ?)"), std::string::npos);
}

TEST(ReportADOErrorEvent, WithoutTheLibraryTheEntryIsDropped) {
    // This test does without the fixture, because its fake library would take the calls. The path
    // does not exist, so loading fails with 126, the Windows code for a module that was not found,
    // and the report ends in one trace line without an exception.
    OS::redirectLibrary("libvxnotify.so", "/nonexistent/libvxnotify.so");
    LayerTraceCapture trace;
    ADOHelper::ReportADOErrorEvent(u"text", 1, 0xC0050384u);
    EXPECT_EQ(trace.texts(),
              std::vector<std::string>{"CVxNotifyDLL::CVxNotifyDLL() LoadLibrary(vxnotify.dll) error = 126"});
    OS::redirectLibrary("libvxnotify.so", "");
}

TEST(FileVersion, TheRunningProgramCarriesTheBuildVersion) {
    auto own = OS::fileVersion(OS::runningProgramPath());
    ASSERT_TRUE(own.has_value());
    // Major version 1 and minor version 0, packed as above. A program that carries no version
    // gives an empty result, not zeros.
    EXPECT_EQ(own->mostSignificant, 1u << 16);
    EXPECT_FALSE(OS::fileVersion("/bin/sh").has_value());
}

}  // namespace
