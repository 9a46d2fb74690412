/*
 * Tests the conversion of variants to seconds since 1970, and that the variant wrapper holds a
 * value of its own. Variant dates name no time zone and are read as local time, so the fixture
 * switches to Berlin time, whose offset differs between winter and summer, and restores the former
 * zone afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "ado/ado_variant.h"

namespace {

// Local time of the tests' own choosing, with summer time.
class BerlinTime : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because setenv may invalidate the pointer. The flag tells an unset
        // variable from an empty one, so that TearDown restores either.
        const char* old = std::getenv("TZ");
        saved = old ? old : "";
        hadZone = old != nullptr;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadZone)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::string saved;
    bool hadZone = false;
};

using CADOVariantTime = BerlinTime;

TEST_F(CADOVariantTime, GivesSecondsSince1970ForTimeTypesOnly) {
    struct Case {
        Variant value;
        bool ok;
        int32_t time;
    };
    // Day 25569 is 1970-01-01; midnight in Berlin came an hour before midnight UTC, hence -3600.
    // Noon in July is 10:00 UTC, in January 11:00. Integers pass through as they are, while text
    // and doubles are refused and leave the 77 alone.
    const Case cases[] = {
        {Variant(), true, 0},
        {Variant::null(), true, 0},
        {Variant::of<int32_t>(VT_I4, 1234567), true, 1234567},
        {Variant::of<int32_t>(VT_INT, -5), true, -5},
        {Variant::of<DATE>(VT_DATE, 25569.0), true, -3600},               // 1970-01-01 00:00 in Berlin
        {Variant::of<DATE>(VT_DATE, 45122.5), true, 1689415200},          // 2023-07-15 12:00 summer time
        {Variant::of<DATE>(VT_DATE, 44941.5), true, 1673780400},          // 2023-01-15 12:00 winter time
        {Variant::of<DATE>(VT_DATE, 80000.0), true, -1},                  // beyond 2038
        {Variant::bstr(u"2023-01-01"), false, 77},
        {Variant::of<double>(VT_R8, 1.0), false, 77},
    };
    for (const Case& c : cases) {
        ADOHelper::CADOVariant variant(c.value);
        int32_t time = 77;
        EXPECT_EQ(variant.GetAbsoluteTime(time), c.ok) << c.value.vt();
        EXPECT_EQ(time, c.time) << c.value.vt();
    }
}

TEST_F(CADOVariantTime, DateToTimeOfADateOutsideTheCalendar) { EXPECT_EQ(ADOHelper::DateToTime(1e9), -1); }

TEST(CADOVariant, CopiesAndAssignsItsValue) {
    ADOHelper::CADOVariant a(Variant::bstr(u"x"));
    ADOHelper::CADOVariant b = a;
    b = Variant::of<int16_t>(VT_I2, 3);
    EXPECT_EQ(a.value(), Variant::bstr(u"x"));
    EXPECT_EQ(b.value(), Variant::of<int16_t>(VT_I2, 3));
}

}  // namespace
