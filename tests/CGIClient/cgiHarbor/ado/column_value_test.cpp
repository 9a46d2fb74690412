/*
 * Tests the way from a stored SQLite value to a variant. The declared column type names the wanted
 * variant type, and the value is converted to it or, where that would lose something, keeps a type
 * that holds it. The decimal and date parsers are then tried at their limits, as is the splitting
 * of dates into calendar parts. Dates are days since 1899-12-30, with the time of day as the
 * fraction.
 */
#include <gtest/gtest.h>

#include "CGIClient/cgiHarbor/support/decimal_value.h"

#include "ado/column_value.h"
#include "ado/ole_date.h"

namespace {

StoredValue integer(int64_t v) { return {StoredValue::Integer, v, 0, {}}; }
StoredValue real(double v) { return {StoredValue::Real, 0, v, {}}; }
StoredValue text(const char* v) { return {StoredValue::Text, 0, 0, v}; }


TEST(ColumnValue, DeclaredTypesNameVariantTypes) {
    struct Case {
        const char* declared;
        VARTYPE vt;
    };
    // Case, leading spaces and whatever follows the type name, such as "(10,2)", do not matter.
    // Unknown and missing types give VT_EMPTY, which lets a value keep its stored type.
    const Case cases[] = {
        {"INTEGER", VT_I4},         {"smallint", VT_I2},           {"TINYINT", VT_UI1},
        {"BIT", VT_BOOL},           {"BIGINT", VT_I8},             {"UINT", VT_UI4},
        {"DECIMAL(10,2)", VT_DECIMAL}, {" numeric (5)", VT_DECIMAL}, {"DOUBLE PRECISION", VT_R8},
        {"SINGLE", VT_R4},          {"DATETIME", VT_DATE},         {"NVARCHAR(40)", VT_BSTR},
        {"BLOB", VT_ARRAY | VT_UI1}, {"", VT_EMPTY},               {"WHATEVER", VT_EMPTY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnVariantType(c.declared), c.vt) << c.declared;
}

TEST(ColumnValue, StoredValuesBecomeTheDeclaredTypeOrKeepTheirOwn) {
    struct Case {
        const char* name;
        VARTYPE wanted;
        StoredValue stored;
        Variant expected;
    };
    // A value that does not fit moves to a type that can hold it: 40000 exceeds the 32767 of a
    // smallint and becomes a 32-bit integer, and 12.5 in an integer column stays a double. A
    // single is used only when it is exact, which 0.5 is and 0.1 is not. Text that cannot be
    // parsed stays text, so no stored data is lost.
    const Case cases[] = {
        {"null in any column", VT_I4, {}, Variant::null()},
        {"int", VT_I4, integer(-7), Variant::of<int32_t>(VT_I4, -7)},
        {"int too big keeps 64 bits", VT_I4, integer(5000000000), Variant::of<int64_t>(VT_I8, 5000000000)},
        {"smallint", VT_I2, integer(-300), Variant::of<int16_t>(VT_I2, -300)},
        {"smallint out of range", VT_I2, integer(40000), Variant::of<int32_t>(VT_I4, 40000)},
        {"tinyint", VT_UI1, integer(200), Variant::of<uint8_t>(VT_UI1, 200)},
        {"uint", VT_UI4, integer(4000000000), Variant::of<uint32_t>(VT_UI4, 4000000000u)},
        {"bit", VT_BOOL, integer(1), Variant::boolean(true)},
        {"bit as text", VT_BOOL, text("false"), Variant::boolean(false)},
        {"bit as other text", VT_BOOL, text("maybe"), Variant::bstr(u"maybe")},
        {"whole real in int column", VT_I4, real(12.0), Variant::of<int32_t>(VT_I4, 12)},
        {"fraction in int column", VT_I4, real(12.5), Variant::of<double>(VT_R8, 12.5)},
        {"double", VT_R8, integer(3), Variant::of<double>(VT_R8, 3.0)},
        {"single that fits", VT_R4, real(0.5), Variant::of<float>(VT_R4, 0.5f)},
        {"single that would lose digits", VT_R4, real(0.1), Variant::of<double>(VT_R8, 0.1)},
        {"decimal text", VT_DECIMAL, text("12.5"), Variant::decimal(decimalOf(125, 1))},
        {"decimal integer", VT_DECIMAL, integer(-42), Variant::decimal(decimalOf(42, 0, true))},
        {"decimal real", VT_DECIMAL, real(0.25), Variant::decimal(decimalOf(25, 2))},
        {"decimal junk", VT_DECIMAL, text("12,5"), Variant::bstr(u"12,5")},
        {"date text", VT_DATE, text("1900-01-01 12:00:00"), Variant::of<DATE>(VT_DATE, 2.5)},
        {"date number", VT_DATE, real(45000.25), Variant::of<DATE>(VT_DATE, 45000.25)},
        {"date junk", VT_DATE, text("yesterday"), Variant::bstr(u"yesterday")},
        {"text", VT_BSTR, text("caf\xC3\xA9"), Variant::bstr(u"caf\u00e9")},
        {"undeclared integer", VT_EMPTY, integer(9), Variant::of<int32_t>(VT_I4, 9)},
        {"blob", VT_ARRAY | VT_UI1, {StoredValue::Blob, 0, 0, std::string("\0\1", 2)}, Variant::bytes({0, 1})},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(decodeColumnValue(c.wanted, c.stored) == c.expected) << c.name;
}

TEST(ColumnValue, DecimalTextLimits) {
    DECIMAL d;
    EXPECT_TRUE(parseDecimalText("79228162514264337593543950335", d));  // 2^96 - 1
    // All 96 bits are set: the upper 32 in Hi32 and the lower 64 in Lo64.
    EXPECT_EQ(d.Hi32, 0xFFFFFFFFu);
    EXPECT_EQ(d.Lo64, ~uint64_t{0});
    EXPECT_TRUE(parseDecimalText("0.0000000000000000000000000001", d));
    EXPECT_EQ(d.scale, 28);
    // The first two go one step past the limits, in size and in decimal places. Exponents, leading
    // spaces and text without digits are refused too.
    for (const char* bad : {"79228162514264337593543950336", "0.00000000000000000000000000001", "", "-", ".", "1.2.3",
                            "1e5", " 1"})
        EXPECT_FALSE(parseDecimalText(bad, d)) << bad;
}

TEST(ColumnValue, DateTextForms) {
    struct Case {
        const char* text;
        bool ok;
        DATE date;
    };
    // Before day zero the whole part counts backwards, but the fraction still runs forward from
    // midnight: 1899-12-29 is -1, and 06:00 adds a quarter to the digits, giving -1.25 and not
    // -0.75. Refused are days missing from the calendar, hour 24, a one-digit second, a year below
    // 100 and trailing characters.
    const Case cases[] = {
        {"1899-12-30", true, 0.0},
        {"1899-12-29 06:00", true, -1.25},
        {"2000-02-29T18:00:00", true, 36585.75},
        {"2001-02-29", false, 0},
        {"2000-01-01 24:00:00", false, 0},
        {"2000-01-01 10:00:0", false, 0},
        {"0099-01-01", false, 0},
        {"2000-01-01x", false, 0},
    };
    for (const Case& c : cases) {
        DATE date = 0;
        EXPECT_EQ(parseDateText(c.text, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(date, c.date) << c.text;
        }
    }
}

TEST(OleDate, SplitsDatesIntoCalendarParts) {
    struct Case {
        DATE date;
        SYSTEMTIME time;
    };
    // The fifth date lies a tenth of a second before midnight. Rounding to whole seconds has to
    // carry into the day, or the time would read 24:00:00. The last two lie on the final and the
    // first day of the range, 9999-12-31 and 0100-01-01.
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {2.5, {1900, 1, 1, 12, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {36585.75, {2000, 2, 29, 18, 0, 0}},
        {1.0 - 0.1 / 86400, {1899, 12, 31, 0, 0, 0}},  // rounds to the next day
        {2958465.5, {9999, 12, 31, 12, 0, 0}},
        {-657434.0, {100, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t;
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, t)) << c.date;
        // Compared as one vector, so that a mismatch prints all six parts.
        EXPECT_EQ(std::vector<int>({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}),
                  std::vector<int>({c.time.wYear, c.time.wMonth, c.time.wDay, c.time.wHour, c.time.wMinute,
                                    c.time.wSecond}))
            << c.date;
    }
    SYSTEMTIME t;
    // One day past either end is refused. The last value is NaN, for which every ordered
    // comparison is false, so a check that only asks whether a date is too small or too large
    // would let it through.
    EXPECT_FALSE(VariantTimeToSystemTime(2958466.0, t));
    EXPECT_FALSE(VariantTimeToSystemTime(-657435.0, t));
    EXPECT_FALSE(VariantTimeToSystemTime(0.0 / 0.0, t));
}

}  // namespace
