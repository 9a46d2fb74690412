/*
 * Checks the lookups between CSS names and their numeric ids in both directions, and the small
 * text predicates that go with them. The helpers hand a UTF-16 name to a lookup as pointer and
 * length, and widen brings a table's char name into that form, so a round trip runs from id to
 * name, through the lookup, and back to the id. The spelling tables pair an input with the id it
 * must give, where 0 means that nothing was found.
 */
#include <gtest/gtest.h>

#include <string>

#include "css/CSSNames.h"

namespace {

int propertyID(const std::u16string& name) {
    return cssPropertyID(name.data(), static_cast<unsigned>(name.size()));
}

int keywordID(const std::u16string& name) {
    return cssValueKeywordID(name.data(), static_cast<unsigned>(name.size()));
}

std::u16string widen(const char* name) {
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

TEST(CSSNames, EveryIdRoundTripsThroughItsName) {
    for (int id = firstCSSProperty; id <= lastCSSProperty; ++id) {
        // The ids must run without a gap between the two bounds. A null name has to end the test
        // here, because widen measures the text and would read through the null pointer.
        const char* name = cssPropertyName(id);
        ASSERT_NE(name, nullptr) << id;
        EXPECT_EQ(propertyID(widen(name)), id) << name;
    }
    for (int id = 1; id <= lastCSSValueKeyword; ++id) {
        const char* name = cssValueKeywordName(id);
        ASSERT_NE(name, nullptr) << id;
        EXPECT_EQ(keywordID(widen(name)), id) << name;
    }
}

TEST(CSSNames, NamesOutsideTheIdRangesAreNull) {
    // The round-trip test demands a name for every id in range, so 1000 and 1256 have to lie
    // outside the property ids, and 475 in the next loop past the last keyword.
    for (int id : { -1, 0, 1000, 1256 })
        EXPECT_EQ(cssPropertyName(id), nullptr) << id;
    for (int id : { -1, 0, 475, 1001 })
        EXPECT_EQ(cssValueKeywordName(id), nullptr) << id;
    EXPECT_STREQ(cssPropertyName(1200), "-webkit-line-clamp");
    EXPECT_STREQ(cssValueKeywordName(457), "visiblePainted");  // printed as listed
}

struct NameCase {
    const char16_t* name;
    int id;
};

// Serves the failure messages only: each unit is cut to a char, so a character that does not fit
// prints altered.
std::string narrow(const char16_t* name) {
    return std::string(name, name + std::char_traits<char16_t>::length(name));
}

TEST(CSSNames, PropertyLookupFoldsCaseAndAliases) {
    // The -apple- spelling is no general alias. It reaches 1200, whose table name is
    // -webkit-line-clamp, but -apple-opacity finds nothing although -webkit-opacity is 1081.
    const NameCase cases[] = {
        { u"COLOR", CSSPropertyColor },
        { u"color ", 0 },
        { u"col\u00f6r", 0 },
        { u"colo\u0000r", 0 },
        { u"", 0 },
        { u"-webkit-border-top-left-radius", 1049 },
        { u"-webkit-border-top-right-radius", 1050 },
        { u"-WEBKIT-BORDER-BOTTOM-RIGHT-RADIUS", 1031 },
        { u"-webkit-border-bottom-left-radius", 1030 },
        { u"-webkit-border-radius", 1164 },
        { u"-webkit-border-top-left-radiusx", 0 },
        { u"-apple-line-clamp", 1200 },
        { u"-APPLE-LINE-CLAMP", 1200 },
        { u"-apple-dashboard-region", 0 },
        { u"-apple-opacity", 0 },
        { u"-webkit-opacity", 1081 },
        { u"-khtml-opacity", 0 },
        { u"-webkit-match-nearest-mail-blockquote-color", 1226 },  // 43 characters
        { u"-webkit-match-nearest-mail-blockquote-colorx", 0 },  // 44
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(propertyID(c.name), c.id) << narrow(c.name);
    EXPECT_EQ(cssPropertyID(String("Font-Weight")), 1009);
    EXPECT_EQ(cssPropertyID(String()), 0);
}

TEST(CSSNames, KeywordLookupFoldsCaseAndVendorPrefixes) {
    // Both -khtml- and -apple- are read as -webkit-, one character longer, so a 35-character name
    // grows to 36 when rewritten and must still be refused cleanly. In the case with U+0100 the
    // low byte is zero, so a lookup that narrowed its input would see plain "none".
    const NameCase cases[] = {
        { u"Inherit", 1 },
        { u"-KHTML-BOX", 245 },
        { u"-apple-box", 245 },
        { u"-webkit-box", 245 },
        { u"VISIBLEPAINTED", 457 },
        { u"srgb", 468 },
        { u"optimizeLegibility", 466 },
        { u"a", 0 },
        { u"a3", 289 },
        { u"-khtml-", 0 },
        { u"none\u0100", 0 },
        { u"continuous-capacity-level-indicator", 430 },   // 35 characters
        { u"continuous-capacity-level-indicatorx", 0 },    // 36
        { u"-khtml-xxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0 },     // 35, one longer once rewritten
        { u"-apple-inner-spin-buttonxxxxxxxxxxx", 0 },
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(keywordID(c.name), c.id) << narrow(c.name);
}

TEST(CSSNames, PlainIdentifiersAndURLs) {
    // The two answers are independent: the empty text and "1a" are plain URLs but no identifiers.
    // Quotes, parentheses, blanks and control characters spoil both.
    const struct {
        const char16_t* text;
        bool identifier;
        bool url;
    } cases[] = {
        { u"", false, true },
        { u"-", false, true },
        { u"--a", false, true },
        { u"-foo", true, true },
        { u"_x-1", true, true },
        { u"1a", false, true },
        { u"\u00e9t\u00e9", true, true },
        { u"a b", false, false },
        { u"a/b.png", false, true },
        { u"a(b)", false, false },
        { u"it's", false, false },
        { u"say\"", false, false },
        { u"del\u007f", false, false },
        { u"tab\t", false, false },
    };
    for (const auto& c : cases) {
        String text(c.text);
        EXPECT_EQ(isPlainCSSIdentifier(text), c.identifier) << text.latin1().data();
        EXPECT_EQ(isPlainCSSURL(text), c.url) << text.latin1().data();
    }
    // A null string answers just as the empty one does in the table.
    EXPECT_FALSE(isPlainCSSIdentifier(String()));
    EXPECT_TRUE(isPlainCSSURL(String()));
}

TEST(CSSNames, ParserStringEqualsLower) {
    // The second argument is given in lower case already, and the lengths must agree exactly:
    // three characters of "RGB(" do not match "rgb(". A negative length equals nothing, not even
    // the empty text.
    const char16_t rgb[] = u"RGB(";
    EXPECT_TRUE(parserStringEqualsLower({ rgb, 4 }, "rgb("));
    EXPECT_FALSE(parserStringEqualsLower({ rgb, 3 }, "rgb("));
    EXPECT_FALSE(parserStringEqualsLower({ rgb, 4 }, "rgb"));
    EXPECT_FALSE(parserStringEqualsLower({ rgb, 4 }, "rgba("));
    EXPECT_FALSE(parserStringEqualsLower({ rgb, -1 }, ""));
    EXPECT_TRUE(parserStringEqualsLower({ nullptr, 0 }, ""));
    const char16_t wide[] = u"r\u0147b(";  // the low byte would be 'G'
    EXPECT_FALSE(parserStringEqualsLower({ wide, 4 }, "rgb("));
}

}  // namespace
