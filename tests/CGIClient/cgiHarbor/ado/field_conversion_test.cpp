/*
 * Table-driven checks of how a Variant becomes a number or a text. One table holds the results of
 * the three whole-number getters for the same value, the other the result and output of
 * FieldAsString. Empty and null values select the caller's default, and a type without a text form
 * must return false and leave the output alone.
 */
#include <gtest/gtest.h>

#include "CGIClient/cgiHarbor/support/decimal_value.h"

#include <cstdlib>
#include <ctime>

#include "ado/field_conversion.h"
#include "os/utf8_conversion.h"

namespace {

// The magnitude is hi * 2^64 + lo, divided by 10 to the power of scale: (125, 1) is 12.5, and (0,
// 11, false, 1) is 2^64 / 10^11, about 184467440.7.
Variant decimal(uint64_t lo, uint8_t scale, bool negative = false, uint32_t hi = 0) {
    return Variant::decimal(decimalOf(lo, scale, negative, hi));
}

TEST(FieldConversion, WholeNumberGetters) {
    struct Case {
        const char* name;
        Variant value;
        int32_t asLong;
        int32_t asInt;
        uint32_t asDWord;
    };
    // FieldAsLong cuts ui2 and ui4 to signed 16 bits, so 70000 gives 70000 - 65536 = 4464, while
    // i4 keeps its full value. Doubles are cut toward zero and held to the range of the result:
    // 1e20 gives the maximum, and -3.7 gives 0 as a DWord.
    const Case cases[] = {
        {"empty", Variant(), 11, 11, 11},
        {"null", Variant::null(), 11, 11, 11},
        {"i2", Variant::of<int16_t>(VT_I2, -2), -2, -2, 0xFFFEu},
        {"ui1", Variant::of<uint8_t>(VT_UI1, 200), 200, 200, 200},
        {"ui2", Variant::of<uint16_t>(VT_UI2, 65535), -1, 65535, 65535},
        {"i4", Variant::of<int32_t>(VT_I4, 100000), 100000, 100000, 100000},
        {"int", Variant::of<int32_t>(VT_INT, -100000), -100000, -100000, 0xFFFE7960u},
        {"ui4 beyond 16 bits", Variant::of<uint32_t>(VT_UI4, 70000), 4464, 70000, 70000},
        {"bool true", Variant::boolean(true), -1, 0xFFFF, 0xFFFFu},
        {"bool false", Variant::boolean(false), 0, 0, 0},
        {"double", Variant::of<double>(VT_R8, 70000.9), 70000, 70000, 70000},
        {"negative double", Variant::of<double>(VT_R8, -3.7), -3, -3, 0},
        {"huge double", Variant::of<double>(VT_R8, 1e20), INT32_MAX, INT32_MAX, UINT32_MAX},
        {"single", Variant::of<float>(VT_R4, 2.5f), 2, 2, 2},
        {"decimal with scale", decimal(125, 1), 12, 12, 12},
        {"decimal beyond 64 bits", decimal(0, 11, false, 1), 184467440, 184467440, 184467440},
    };
    // The default 11 is expected only for empty and null, so a getter that wrongly falls back to
    // it fails the other cases.
    for (const Case& c : cases) {
        EXPECT_EQ(FieldAsLong(c.value, 11), c.asLong) << c.name;
        EXPECT_EQ(FieldAsInt(c.value, 11), c.asInt) << c.name;
        EXPECT_EQ(FieldAsDWord(c.value, 11), c.asDWord) << c.name;
    }
}

// The zone is fixed to UTC so that the date case does not depend on the machine's setting.
TEST(FieldConversion, TextForms) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case {
        const char* name;
        Variant value;
        bool ok;
        std::string text;
    };
    // Floating values and decimals print ten decimals. 16777217 is 2^24 + 1, which a float cannot
    // hold, so a detour through single precision would print 16777216. A VT_BOOL of 1 is "F",
    // because only -1 counts as true.
    const Case cases[] = {
        {"empty", Variant(), true, "default"},
        {"null", Variant::null(), true, "default"},
        {"i2", Variant::of<int16_t>(VT_I2, -32768), true, "-32768"},
        {"ui1", Variant::of<uint8_t>(VT_UI1, 255), true, "255"},
        {"i4", Variant::of<int32_t>(VT_I4, -2147483647 - 1), true, "-2147483648"},
        {"int", Variant::of<int32_t>(VT_INT, 5), true, "5"},
        {"ui4", Variant::of<uint32_t>(VT_UI4, 4294967295u), true, "4294967295"},
        {"single", Variant::of<float>(VT_R4, 0.5f), true, "0.5000000000"},
        {"double keeps double precision", Variant::of<double>(VT_R8, 0.1), true, "0.1000000000"},
        {"double beyond single precision", Variant::of<double>(VT_R8, 16777217.0), true, "16777217.0000000000"},
        {"huge double is not cut", Variant::of<double>(VT_R8, 1e40), true,
         "10000000000000000303786028427003666890752.0000000000"},
        {"decimal", decimal(125, 1), true, "12.5000000000"},
        {"negative decimal", decimal(5, 3, true), true, "-0.0050000000"},
        {"decimal beyond 32 bits", decimal(5000000000ull, 0), true, "5000000000.0000000000"},
        {"date", Variant::of<DATE>(VT_DATE, 45000.75), true, "2023-03-15 18:00:00"},
        {"bstr", Variant::bstr(u"caf\u00e9"), true, "caf\xC3\xA9"},
        {"empty bstr", Variant::bstr(u""), true, ""},
        {"bool true", Variant::boolean(true), true, "T"},
        {"bool false", Variant::boolean(false), true, "F"},
        {"bool other than -1", Variant::of<int16_t>(VT_BOOL, 1), true, "F"},
        {"dispatch", Variant::of<uint64_t>(VT_DISPATCH, 0), false, "untouched"},
        {"i8", Variant::of<int64_t>(VT_I8, 1), false, "untouched"},
        {"bytes", Variant::bytes({1, 2}), false, "untouched"},
    };
    for (const Case& c : cases) {
        // The start value reveals a failed conversion that wrote to its output.
        std::u16string text = u"untouched";
        EXPECT_EQ(FieldAsString(c.value, text, u"default"), c.ok) << c.name;
        EXPECT_EQ(OS::utf8FromWide(text), c.text) << c.name;
    }
    ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
