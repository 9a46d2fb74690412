/*
 * Sets options through the exported SetParserOption and reads them back where the engine uses
 * them: EngineOptions, DOMOptions, ParserOptions and NativeMemoryBudget. An accepted value answers
 * 0, and a wrong size or a null pointer answers -7. The options belong to the process and not to a
 * test, so a value set in one test is still there in the next. Tests that need a known value
 * therefore set it first, and some put a default back at the end. Names added through option 2 are
 * not taken out again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dom/DOMOptions.h"
#include "dom/ParserOptions.h"
#include "lumo64.h"
#include "options/engine_options.h"
#include "platform/NativeMemoryBudget.h"

namespace {

using kova::EngineOptions;

uint32_t hashOf(const std::u16string& name) { return EngineOptions::nameHash(name.data(), name.size()); }

TEST(EngineOptions, ValueSizesPerOption) {
    // Eight bytes wide, so that each size in the table can be read from it. The accepted cases
    // really store zero.
    const int64_t value = 0;
    struct Case {
        int option;
        int size;
        // The size must fit the option exactly: option 4 takes 4 bytes and refuses 8, option 9 the
        // other way round. Number 42 is accepted with 4 bytes, yet a size of 0 or a null pointer
        // is refused for it too.
        int expected;
    } cases[] = {
        {1, 4, 0},  {1, 8, -7}, {3, 1, 0},  {3, 4, -7}, {4, 4, 0},  {4, 8, -7}, {5, 2, -7}, {6, 4, 0},
        {7, 4, 0},  {8, 4, 0},  {8, 1, -7}, {9, 8, 0},  {9, 4, -7}, {11, 8, 0}, {11, 1, -7}, {10, 4, 0},
        {12, 8, 0}, {12, 4, -7}, {42, 4, 0}, {2, 1, 0},  {1, 0, -7}, {42, 0, -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetParserOption(c.option, &value, c.size), c.expected) << c.option << "/" << c.size;
    EXPECT_EQ(SetParserOption(4, nullptr, 4), -7);
    EXPECT_EQ(SetParserOption(42, nullptr, 4), -7);
}

TEST(EngineOptions, FailedSetKeepsTheValue) {
    const int32_t limit = 123;
    const int64_t wide = 9;
    ASSERT_EQ(SetParserOption(4, &limit, 4), 0);
    // A setter that copied before it checked the size would leave 9 here instead of 123.
    EXPECT_EQ(SetParserOption(4, &wide, 8), -7);
    EXPECT_EQ(EngineOptions::instance().startTagLimit(), 123);
    const int32_t restored = 500;
    SetParserOption(4, &restored, 4);
}

TEST(EngineOptions, OptionThreeReachesTheDom) {
    const uint8_t on = 1, off = 0;
    ASSERT_EQ(SetParserOption(3, &on, 1), 0);
    EXPECT_EQ(DOMOptions::contentModelSwitch(), 1);
    // The refused value is 0 while the switch stands at 1, so a value taken in spite of the -7
    // would be seen.
    const int32_t wide = 0;
    EXPECT_EQ(SetParserOption(3, &wide, 4), -7);
    EXPECT_EQ(DOMOptions::contentModelSwitch(), 1);
    ASSERT_EQ(SetParserOption(3, &off, 1), 0);
    EXPECT_EQ(DOMOptions::contentModelSwitch(), 0);
}

TEST(EngineOptions, ParserOptionsReachTheTokenizer) {
    const int32_t mode = 2, limit = 7, iframeLimit = -1;
    ASSERT_EQ(SetParserOption(1, &mode, 4), 0);
    ASSERT_EQ(SetParserOption(4, &limit, 4), 0);
    ASSERT_EQ(SetParserOption(5, &iframeLimit, 4), 0);
    EXPECT_EQ(ParserOptions::parseMode(), 2);
    EXPECT_EQ(ParserOptions::startTagLimit(), 7);
    EXPECT_EQ(ParserOptions::iframeStartTagLimit(), -1);
    EXPECT_TRUE(ParserOptions::containsName(u"script", 6));
    // Checked before the name is added, so that the later match can only come from option 2.
    EXPECT_FALSE(ParserOptions::containsName(u"zzq", 3));
    ASSERT_EQ(SetParserOption(2, "zzq", 3), 0);
    EXPECT_TRUE(ParserOptions::containsName(u"zzq", 3));
    const int32_t zero = 0, defaultLimit = 500;
    SetParserOption(1, &zero, 4);
    SetParserOption(4, &defaultLimit, 4);
    SetParserOption(5, &defaultLimit, 4);
}

TEST(EngineOptions, OptionTwelveIsTheNativeMemoryBudget) {
    const int64_t budget = int64_t(64) << 20, none = 0, negative = -5;
    ASSERT_EQ(SetParserOption(12, &budget, 8), 0);
    EXPECT_EQ(NativeMemoryBudget::limit(), uint64_t(64) << 20);
    const int32_t narrow = 1000;
    EXPECT_EQ(SetParserOption(12, &narrow, 4), -7);
    EXPECT_EQ(NativeMemoryBudget::limit(), uint64_t(64) << 20);
    // Zero and negative budgets are accepted with 0, but select the default limit instead of being
    // stored as they are.
    ASSERT_EQ(SetParserOption(12, &negative, 8), 0);
    EXPECT_EQ(NativeMemoryBudget::limit(), NativeMemoryBudget::kDefaultLimit);
    // Moves the limit away from the default again; otherwise the check after the zero would pass
    // on what the negative value left.
    ASSERT_EQ(SetParserOption(12, &budget, 8), 0);
    ASSERT_EQ(SetParserOption(12, &none, 8), 0);
    EXPECT_EQ(NativeMemoryBudget::limit(), NativeMemoryBudget::kDefaultLimit);
}

TEST(EngineOptions, PresetTagNameHashes) {
    const std::pair<std::u16string, uint32_t> presets[] = {
        {u"iframe", 0xdce7c623}, {u"frameset", 0x6482428b}, {u"frame", 0x0682dc92},
        {u"object", 0xe447306b}, {u"embed", 0x06868dce},    {u"applet", 0xde0ec473},
        {u"script", 0xea7db392}, {u"meta", 0x00392d71},     {u"body", 0x00336213},
    };
    for (const auto& [name, hash] : presets) {
        EXPECT_EQ(hashOf(name), hash);
        EXPECT_TRUE(EngineOptions::instance().containsName(name));
    }
    // The empty name hashes to 0 and must still not count as listed.
    EXPECT_FALSE(EngineOptions::instance().containsName(u""));
    EXPECT_EQ(hashOf(u""), 0u);
}

TEST(EngineOptions, NameListDropsBlanksKeepsCaseCutsAtSixteenAndWidensSigned) {
    // The list becomes "Script", "IFRAME", the first 16 of 17 letters, and one byte above 0x7F.
    // That byte, 0xE9, is -23 as a signed char and so widens to 0xFFE9, not 0x00E9.
    const char list[] = " Script ,\tIFRAME\n,abcdefghijklmnopq,\xE9";
    ASSERT_EQ(SetParserOption(2, list, static_cast<int>(std::strlen(list))), 0);
    EngineOptions& options = EngineOptions::instance();
    EXPECT_TRUE(options.containsName(u"Script"));
    EXPECT_TRUE(options.containsName(u"IFRAME"));
    // Found because it is a preset, not because case is ignored; "SCRIPT" shows that case counts.
    EXPECT_TRUE(options.containsName(u"iframe"));
    EXPECT_FALSE(options.containsName(u"SCRIPT"));
    // Only the listed name is cut. The name asked for keeps its 17 letters and so does not match
    // the stored 16.
    EXPECT_FALSE(options.containsName(u"abcdefghijklmnopq"));
    EXPECT_TRUE(options.containsName(u"abcdefghijklmnop"));
    EXPECT_TRUE(options.containsName(u"\uFFE9"));
    EXPECT_FALSE(options.containsName(u"\u00E9"));
}

}  // namespace
