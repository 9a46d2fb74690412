/*
 * Calls event registration and the text helpers directly, without starting an engine or a worker.
 * The event tests change a callback table that outlives each call, so they empty the slots they
 * touch and check status codes or recorded log lines. The text tests are pure input and output
 * tables.
 */
#include <gtest/gtest.h>

#include "events/host_events.h"
#include "events/text_conversions.h"
#include "emulation/support/recorder.h"

namespace {

void anyCallback() {}

// A bad type wins over a null callback: -1 with nullptr gives -17, while the in-range type 3 with
// nullptr gives -18. Unregistering type 3 still answers 0, although nothing was registered by that
// row.
TEST(HostEvents, RegisterAndUnregisterCheckTypeBeforeCallback) {
    struct Case {
        int type;
        LumoEventCallback callback;
        int registered;
        int unregistered;
    } cases[] = {
        {-1, anyCallback, -17, -17}, {8, anyCallback, -17, -17}, {7, anyCallback, 0, 0},
        {-1, nullptr, -17, -17},     {8, nullptr, -17, -17},     {3, nullptr, -18, 0},
        {1, anyCallback, 0, 0},      {5, anyCallback, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterEvent(c.type, c.callback, 7), c.registered) << c.type;
        EXPECT_EQ(UnregisterEvent(c.type), c.unregistered) << c.type;
    }
}

TEST(HostEvents, MissingSlotLogsNotSubscribedOnceAndSlotSixStaysSilent) {
    lumotest::Recorder recorder;
    UnregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    std::vector<std::string> args{"x"};
    kova::HostEvents::reportBehavior("name", "object", &args);
    // Stops the test here if no line came, as indexing an empty list below would be undefined.
    ASSERT_EQ(recorder.logs().size(), 1u);
    EXPECT_EQ(recorder.logs()[0].level, 4);
    EXPECT_EQ(recorder.logs()[0].text, "Event type:0 not subscribed, or has been unregisterred.");
    EXPECT_EQ(recorder.logs()[0].file, "event_handler");
    EXPECT_TRUE(recorder.reports().empty());

    // Emptied last, because the line checked above needs a log callback to receive it.
    UnregisterEvent(LUMO_EVENT_LOG);
    EXPECT_EQ(kova::HostEvents::getCallback(LUMO_EVENT_LOG), nullptr);
    EXPECT_EQ(kova::HostEvents::getCallback(3), nullptr);
    EXPECT_EQ(recorder.logs().size(), 1u);
}

// Each UTF-16 unit outside space to tilde becomes one question mark, except NUL, which is kept;
// the explicit lengths stop the literals ending at it.
TEST(TextConversions, StringToStdStringKeepsPrintableAsciiAndNul) {
    struct Case {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"a\tb", "a?b"},
        {u"\n\r ~", "?? ~"},
        {u"\u007f\u00e9\u0141", "???"},
        {std::u16string(u"x\0y", 3), std::string("x\0y", 3)},
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kova::StringToStdString(c.in), c.out);
}

TEST(TextConversions, EqualIgnoringCaseNeedsSameLengthAndTwoTexts) {
    EXPECT_TRUE(kova::equalIgnoringCaseC("TRUE", "true"));
    // A matching prefix is not enough.
    EXPECT_FALSE(kova::equalIgnoringCaseC("true", "truer"));
    EXPECT_FALSE(kova::equalIgnoringCaseC(nullptr, "a"));
    EXPECT_FALSE(kova::equalIgnoringCaseC("a", nullptr));
}

}  // namespace
