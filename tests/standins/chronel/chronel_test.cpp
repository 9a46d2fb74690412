/*
 * Checks the text _vxGetDateChronelW writes for a count of seconds since 1970, by style, flags and
 * buffer size. The time zone is fixed to Berlin first, so that local times have a known offset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "chronel.h"

namespace {

struct Case {
    int32_t time;
    int style;
    int flags;
    // Room in the buffer in UTF-16 units, the terminator included: the 19 characters of a full
    // date and time need 20.
    int units;
    std::u16string text;
};

TEST(Chronel, WritesTheDocumentedForms) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Berlin is one hour ahead of UTC in November, so 22:13:20 becomes 23:13:20, and two hours
    // ahead in July. Flag 1 alone leaves the time in UTC.
    const Case cases[] = {
        {0, CHRONEL_DATE_TIME, 0, 32, u"1970-01-01 00:00:00"},
        {1700000000, CHRONEL_DATE_TIME, 1, 32, u"2023-11-14 22:13:20"},
        {1700000000, CHRONEL_DATE_TIME, CHRONEL_LOCAL_TIME | 1, 32, u"2023-11-14 23:13:20"},
        {1690000000, CHRONEL_DATE_TIME, CHRONEL_LOCAL_TIME, 32, u"2023-07-22 06:26:40"},  // summer time
        {1700000000, CHRONEL_DATE, 0, 32, u"2023-11-14"},
        {1700000000, CHRONEL_TIME, 0, 32, u"22:13:20"},
        {-1, CHRONEL_DATE_TIME, 0, 32, u"1969-12-31 23:59:59"},
        {0, CHRONEL_DATE_TIME, 0, 20, u"1970-01-01 00:00:00"},  // exactly room for the terminator
        {0, CHRONEL_DATE_TIME, 0, 19, u""},                     // one unit short
        {0, 7, 0, 32, u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[32];
        // Makes sure an empty result comes from a terminator the call wrote, even when it refuses.
        buffer[0] = u'x';
        int written = _vxGetDateChronelW(c.time, buffer, c.units, c.style, c.flags);
        EXPECT_EQ(std::u16string(buffer), c.text) << c.time << " style " << c.style;
        EXPECT_EQ(written, static_cast<int>(c.text.size()));
    }
    ::unsetenv("TZ");
    ::tzset();
}

TEST(Chronel, RefusesAMissingBuffer) { EXPECT_EQ(_vxGetDateChronelW(0, nullptr, 32, CHRONEL_DATE, 0), 0); }

}  // namespace
