/*
 * Checks the conversions between text and numbers: strict and lenient integers, doubles, formatted
 * output, and their independence from the process locale. The table tests hand raw UTF-16 units to
 * the free functions, while the others go through String. A parse reports on two channels, the
 * returned value and the ok flag, and both are checked because a failed parse can still return a
 * number.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/String.h"

namespace {

// Outer spaces and a sign are accepted, but leftover units, a lack of digits or a value outside
// int give 0 and false. In base 16, 80000000 is 2147483648, one past the largest int, so it fails
// instead of turning negative.
TEST(StringNumbers, StrictIntegers) {
    struct Case {
        const char16_t* text;
        int base;
        int value;
        bool ok;
    } cases[] = {
        {u" -2147483648 ", 10, -2147483647 - 1, true},
        {u"2147483647", 10, 2147483647, true},
        {u"2147483648", 10, 0, false},
        {u"-2147483649", 10, 0, false},
        {u"12x", 10, 0, false},
        {u"+7", 10, 7, true},
        {u"-", 10, 0, false},
        {u"   ", 10, 0, false},
        {u"", 10, 0, false},
        {u"ff", 16, 255, true},
        {u"FF", 16, 255, true},
        {u"f", 10, 0, false},
        {u"z", 36, 35, true},
        {u"101", 2, 5, true},
        {u"2", 2, 0, false},
        {u"\uFF11", 10, 0, false},  // fullwidth digit one is no digit
        {u"1 2", 10, 0, false},
        {u"7fffffff", 16, 2147483647, true},
        {u"80000000", 16, 0, false},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        // Starts as the opposite of the expected flag, so a parser that never writes it fails the
        // case.
        bool ok = !c.ok;
        EXPECT_EQ(charactersToIntStrict(reinterpret_cast<const Utf16Unit*>(text.data()), text.size(), &ok, c.base), c.value)
            << std::string(text.begin(), text.end());
        EXPECT_EQ(ok, c.ok) << std::string(text.begin(), text.end());
    }
}

// Here trailing text is no failure: "12x" gives 12 with ok true. The flag turns false when no
// digits are found at all, as with "px" or a null String.
TEST(StringNumbers, LenientIntegersStopAtTheDigits) {
    bool ok = false;
    EXPECT_EQ(String("12x").toInt(&ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(String("  -3px").toInt(&ok), -3);
    EXPECT_TRUE(ok);
    EXPECT_EQ(String("px").toInt(&ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(String().toInt(&ok), 0);
    EXPECT_FALSE(ok);
}

// Unlike the strict integers, a double with trailing text still returns its leading number:
// "1.5px" gives 1.5 with ok false.
TEST(StringNumbers, Doubles) {
    struct Case {
        const char16_t* text;
        double value;
        bool ok;
    } cases[] = {
        {u"1.5", 1.5, true},
        {u"1.5px", 1.5, false},
        {u"", 0, false},
        {u"-2e3", -2000, true},
        {u"1\u00E9", 1, false},
        {u"0.1", 0.1, true},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(charactersToDouble(reinterpret_cast<const Utf16Unit*>(text.data()), text.size(), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    std::string longNumber = "1." + std::string(400, '5');
    bool ok = false;
    EXPECT_NEAR(String(longNumber.c_str()).toDouble(&ok), 1.5555, 0.0001);
    EXPECT_TRUE(ok);
}

TEST(StringNumbers, Formatting) {
    EXPECT_EQ(String::number(-42), "-42");
    EXPECT_EQ(String::number(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(String::number(0.1), "0.1");
    EXPECT_EQ(String::number(3.0), "3");
    EXPECT_EQ(String::number(1234567.0), "1.23457e+06");
    EXPECT_EQ(String::format("%s-%d", "a", 5), "a-5");
    // Compares body pointers: an empty result is the shared empty body, not a new one of length 0.
    EXPECT_EQ(String::format("%s", "").impl(), StringData::empty());
    std::string wide(1000, 'w');
    EXPECT_EQ(String::format("%s", wide.c_str()).length(), 1000u);
    EXPECT_EQ(String::format("%c", 0xE9)[0], 0x00E9);
}

// A process locale with a decimal comma changes nothing.
TEST(StringNumbers, IndependentOfTheProcessLocale) {
    const char* commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    // Copied into a std::string because a later setlocale call may overwrite the returned text.
    std::string previous = setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* name : commaLocales)
        switched = switched || setlocale(LC_ALL, name);
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Both results are taken under the comma locale and checked after the old one is back.
    String formatted = String::number(1.5);
    bool ok = false;
    double parsed = String("2.25").toDouble(&ok);
    setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(formatted, "1.5");
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(parsed, 2.25);
}

}  // namespace
