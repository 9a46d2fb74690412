/*
 * Feeds property values through the CSS parser and compares a text dump of the resulting
 * properties, with "false" standing for a refused value. Tables cover colours, fonts, fill layers,
 * and content, sources and page shapes; each row gives a property, its value, whether parsing is
 * strict, and the expected dump. A second fixture reaches into the parser itself for state a dump
 * does not show, such as font-face marking and importance. The closing test uses huge numbers and
 * very long lists, and checks that cost grows in step with length.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include "support/slow_machine.h"
#include "tests/htmlparser/src/css/CSSValueTestSupport.h"

namespace {

using csstest::ValueCase;

class CSSSpecialValueParsersTest : public csstest::ValueTableTest {};

TEST_P(CSSSpecialValueParsersTest, ParsesAsExpected)
{
    check();
}

// Colours without "#" pass only when parsing is not strict, and only with three or six digits.
// Channels are clamped and then truncated: 300 gives ff, -5 gives 00, and 10% of 255 is 25.5,
// hence 19 in hex. Numbers and percentages cannot be mixed in one rgb(). Alpha is clamped to 0..1,
// and 0.5 gives 127.5, hence 7f. Hue wraps at 360, so 480, 120 and -240 all produce the same
// green. Named colours stay as keywords in the dump instead of turning into numbers.
const ValueCase colorCases[] = {
    {"color", "000080", false, "color=#ff000080"},
    {"color", "00ff00", false, "color=#ff00ff00"},
    {"color", "abc", false, "color=#ffaabbcc"},
    {"color", "000080", true, "false"},
    {"color", "00ff00", true, "false"},
    {"color", "abc", true, "false"},
    {"color", "#abc", true, "color=#ffaabbcc"},
    {"color", "#aabbcc", true, "color=#ffaabbcc"},
    {"color", "#abcd", true, "false"},
    {"color", "1000000", false, "false"},
    {"color", "red", true, "color=red"},
    {"color", "rgb(300 , -5 , 50%)", true, "false"},
    {"color", "rgb(300 , -5 , 50)", true, "color=#ffff0032"},
    {"color", "RGB(10% , 20% , 30%)", true, "color=#ff19334c"},
    {"color", "rgb(100% , 0% , 200%)", true, "color=#ffff00ff"},
    {"color", "rgb(1.5 , 2 , 3)", true, "false"},
    {"color", "rgb(1 , 2)", true, "false"},
    {"color", "rgb(1 2 3 4 5)", true, "false"},
    {"color", "rgba(0 , 0 , 0 , 2)", true, "color=#ff000000"},
    {"color", "rgba(0 , 0 , 0 , 0.5)", true, "color=#7f000000"},
    {"color", "rgba(0 , 0 , 0 , -1)", true, "color=#00000000"},
    {"color", "hsl(480 , 50% , 50%)", true, "color=#ff3fbf3f"},
    {"color", "hsl(120 , 50% , 50%)", true, "color=#ff3fbf3f"},
    {"color", "hsl(-240 , 50% , 50%)", true, "color=#ff3fbf3f"},
    {"color", "hsl(0 , 100% , 50%)", true, "color=#ffff0000"},
    {"color", "hsl(0 , 100 , 50%)", true, "false"},
    {"color", "hsla(0 , 100% , 50% , 0)", true, "color=#00ff0000"},
    {"color", "foo(1 , 2 , 3)", true, "false"},
    {"background-color", "transparent", true, "background-color=transparent"},
    {"color", "currentcolor", true, "color=currentcolor"},
    {"color", "grey", false, "color=grey"},
    {"color", "grey", true, "false"},
};
INSTANTIATE_TEST_SUITE_P(Colors, CSSSpecialValueParsersTest, ::testing::ValuesIn(colorCases));

// The font shorthand needs both a size and a family, and each leading component may be given once:
// "bold bold" fails, as do the two weights "400 600". An omitted line height dumps the same as an
// explicit "normal". A unitless size is taken as pixels only when parsing is not strict. System
// names such as "caption" must stand alone. In a family list, unquoted words up to a comma form
// one name, so "serif Gothic" is a single family and not a generic one. Comma lists are accepted
// for font-weight, but "all" in font-style must be the sole value.
const ValueCase fontCases[] = {
    {"font", "bold 12px / 1.5 Arial , sans-serif", true, "font=26 26 27 12px/1.5 Arial, 60"},
    {"font", "12px", true, "false"},
    {"font", "12px /", true, "false"},
    {"font", "italic small-caps bold 12px Arial", true, "font=22 25 27 12px/26 Arial"},
    {"font", "bold bold 12px Arial", true, "false"},
    {"font", "normal 400 x-large Arial", true, "font=26 26 33 44/26 Arial"},
    {"font", "400 600 12px Arial", false, "false"},
    {"font", "12 Arial", false, "font=26 26 26 12px/26 Arial"},
    {"font", "12 Arial", true, "false"},
    {"font", "12px / normal Arial", true, "font=26 26 26 12px/26 Arial"},
    {"font", "12px / bold Arial", true, "false"},
    {"font", "12px Arial 3", true, "false"},
    {"font", "caption", true, "font=caption"},
    {"font", "caption 12px", true, "false"},
    {"font-family", "Times New Roman , serif", true, "font-family='Times New Roman', serif"},
    {"font-family", "serif Gothic", true, "font-family='serif Gothic'"},
    {"font-family", "\"Arial Black\" , monospace", true, "font-family='Arial Black', monospace"},
    {"font-family", "Arial 12", true, "false"},
    {"font-family", "12", true, "false"},
    {"font-weight", "450", true, "false"},
    {"font-weight", "400", true, "font-weight=400"},
    {"font-weight", "bolder", true, "font-weight=bolder"},
    {"font-weight", "bold , 400", true, "font-weight=bold, 400"},
    {"font-weight", "bold 400", true, "false"},
    {"font-style", "all", true, "font-style=all"},
    {"font-style", "italic , all", true, "false"},
    {"font-variant", "small-caps", true, "font-variant=small-caps"},
    {"font-variant", "italic", true, "false"},
};
INSTANTIATE_TEST_SUITE_P(Fonts, CSSSpecialValueParsersTest, ::testing::ValuesIn(fontCases));

// A shorthand is dumped as its longhands. With several layers each longhand gets one entry per
// layer, filled with "initial" where the layer says nothing, so "url(a.png) , none fixed" gives
// attachment "initial, fixed"; the colour stays a single value. Position keywords claim their own
// axis in either order: in "10px left", left takes x and 10px falls to y. A lone "top" centres x
// at 50%, while "left right" fails because both want x. "repeat-x" expands to repeat and
// no-repeat. Relative addresses come out resolved against the sheet's base.
const ValueCase fillCases[] = {
    {"background", "url(a.png) no-repeat 10px 20px", true,
     "background-image=url(http://host/dir/a.png) implicit shorthand=background; "
     "background-repeat-x=no-repeat implicit shorthand=background; "
     "background-repeat-y=no-repeat implicit shorthand=background; "
     "background-attachment=initial implicit shorthand=background; "
     "background-position-x=10px implicit shorthand=background; "
     "background-position-y=20px implicit shorthand=background; "
     "background-origin=initial implicit shorthand=background; "
     "background-clip=initial implicit shorthand=background; "
     "background-color=initial implicit shorthand=background"},
    {"background", "url(a.png) , none fixed", true,
     "background-image=url(http://host/dir/a.png), none shorthand=background; "
     "background-repeat-x=initial, initial shorthand=background; "
     "background-repeat-y=initial, initial shorthand=background; "
     "background-attachment=initial, fixed shorthand=background; "
     "background-position-x=initial, initial shorthand=background; "
     "background-position-y=initial, initial shorthand=background; "
     "background-origin=initial, initial shorthand=background; "
     "background-clip=initial, initial shorthand=background; "
     "background-color=initial shorthand=background"},
    {"background", "red", true, "false"},
    {"background", "url(a.png) url(b.png)", true, "false"},
    {"background-position", "top", true,
     "background-position-x=50% shorthand=background-position; background-position-y=0% shorthand=background-position"},
    {"background-position", "right bottom", true,
     "background-position-x=100% shorthand=background-position; background-position-y=100% shorthand=background-position"},
    {"background-position", "bottom left", true,
     "background-position-x=0% shorthand=background-position; background-position-y=100% shorthand=background-position"},
    {"background-position", "10px left", true,
     "background-position-x=0% shorthand=background-position; background-position-y=10px shorthand=background-position"},
    {"background-position", "left right", true, "false"},
    {"background-position", "10px foo", true, "false"},
    {"background-position", "1px 2px , center", true,
     "background-position-x=1px, 50% shorthand=background-position; "
     "background-position-y=2px, 50% shorthand=background-position"},
    {"background-position", "1px 2px center", true, "false"},
    {"background-position-x", "right", true, "background-position-x=100%"},
    {"background-position-x", "top", true, "false"},
    {"background-position-y", "top", true, "background-position-y=0%"},
    {"background-repeat", "repeat-x", true,
     "background-repeat-x=repeat implicit shorthand=background-repeat; "
     "background-repeat-y=no-repeat implicit shorthand=background-repeat"},
    {"background-repeat", "round space", true,
     "background-repeat-x=round shorthand=background-repeat; background-repeat-y=space shorthand=background-repeat"},
    {"background-repeat", "repeat foo", true, "false"},
    {"background-image", "url(a.png) , none", true, "background-image=url(http://host/dir/a.png), none"},
    {"background-image", "url(a.png) none", true, "false"},
    {"background-image", "url(a.png) ,", true, "background-image=url(http://host/dir/a.png)"},
    {"background-attachment", "local", true, "background-attachment=local"},
    {"background-origin", "content-box , padding-box", true, "background-origin=content-box, padding-box"},
    {"background-size", "contain , cover", true, "background-size=contain, cover"},
    {"background-size", "10px , 20px auto", true, "background-size=10px , 20px "},
    {"background-size", "10px 5%", true, "background-size=10px 5%"},
    {"background-size", "10px bold", true, "false"},
    {"background-clip", "border-box", true, "false"},
    {"-webkit-mask-repeat", "repeat", true, "false"},
    {"-webkit-mask-position", "center", true,
     "-webkit-mask-position-x=50% shorthand=-webkit-mask-position; "
     "-webkit-mask-position-y=50% shorthand=-webkit-mask-position"},
};
INSTANTIATE_TEST_SUITE_P(FillLayers, CSSSpecialValueParsersTest, ::testing::ValuesIn(fillCases));

const ValueCase contentCases[] = {
    {"content", "\"a\" url(x.png)", true, "content=a, url(http://host/dir/x.png)"},
    {"content", "counter(x)", true, "false"},
    {"content", "10px", true, "false"},
    {"src", "url(a.ttf) format(\"truetype\") , local(Arial)", true,
     "src=url(http://host/dir/a.ttf) format(truetype), local(Arial)"},
    {"src", "url(a.ttf) url(b.ttf)", true, "false"},
    {"src", ", url(a.ttf)", true, "false"},
    {"src", "local(1)", true, "false"},
    {"src", "local(a b)", true, "false"},
    {"unicode-range", "U+4??", true, "unicode-range=U+400-4ff"},
    {"unicode-range", "U+0025-00FF , u+4", true, "unicode-range=U+25-ff, U+4-4"},
    {"unicode-range", "U+10-5", true, "false"},
    {"unicode-range", "U+10-5 , U+7", true, "unicode-range=U+7-7"},
    {"unicode-range", "U+4??x", true, "false"},
    {"unicode-range", "U+4-", true, "false"},
    {"unicode-range", "U+4 U+5", true, "false"},
    {"unicode-range", "U+4g", true, "false"},
    {"unicode-range", "U+??????????", true, "unicode-range=U+0-ffffffff"},
    {"clip", "rect(1px 2px 3px 4px)", true, "clip=rect(1px 2px 3px 4px)"},
    {"clip", "rect(1px , 2px , 3px , auto)", true, "clip=rect(1px 2px 3px auto)"},
    {"clip", "rect(1px 2px 3px)", true, "false"},
    {"clip", "rect(1px , 2px 3px , 4px)", true, "false"},
    {"clip", "rect(1 2 3 4)", true, "false"},
    {"clip", "rect(1 2 3 4)", false, "clip=rect(1px 2px 3px 4px)"},
    {"clip", "auto", true, "clip=auto"},
    {"clip", "none", true, "false"},
    {"size", "landscape a4", true, "size=a4 landscape"},
    {"size", "a4 portrait", true, "size=a4 portrait"},
    {"size", "10px 20px", true, "size=10px 20px"},
    {"size", "auto", true, "size=auto"},
    {"size", "auto landscape", true, "false"},
    {"size", "a4 a5", true, "false"},
    {"size", "10px 20px 30px", true, "false"},
    {"size", "-1px", true, "false"},
    {"page", "auto", true, "page=auto"},
    {"page", "cover-page", true, "page=cover-page"},
    {"page", "left", true, "false"},
    {"page", "a b", true, "false"},
};
INSTANTIATE_TEST_SUITE_P(ContentSourcesShapes, CSSSpecialValueParsersTest, ::testing::ValuesIn(contentCases));

// For tests that look at the parser after a parse or set it up by hand.
class CSSSpecialValueParsersState : public csstest::ValueParserTest {};

TEST_F(CSSSpecialValueParsersState, FontFaceListsMarkTheParse)
{
    // The mark follows the latest parse: "all" sets it, a single weight leaves it clear, and a
    // comma list of weights sets it again. Discarding the marked values then removes the property
    // altogether.
    parse("font-style", "all", true);
    EXPECT_TRUE(parser->m_hasFontFaceOnlyValues);
    parse("font-weight", "bold", true);
    EXPECT_FALSE(parser->m_hasFontFaceOnlyValues);
    parse("font-weight", "bold , normal", true);
    EXPECT_TRUE(parser->m_hasFontFaceOnlyValues);
    parser->deleteFontFaceOnlyValues();
    EXPECT_EQ(0u, parser->parsedPropertyCount());
}

TEST_F(CSSSpecialValueParsersState, FontFaceSourcesAndRangesTakeTheParsersImportance)
{
    parser = std::make_unique<CSSParser>(true);
    parser->m_styleSheet = sheet.get();
    // Importance is set on the parser while parseValue is passed false, so the two properties can
    // only be important by following the parser's own flag.
    parser->m_important = true;
    parser->m_valueList = reader.read("local(A)");
    ASSERT_TRUE(parser->parseValue(CSSPropertySrc, false));
    // The same parser is used again with a new value list, so its properties accumulate to two.
    parser->m_valueList = reader.read("U+1");
    ASSERT_TRUE(parser->parseValue(CSSPropertyUnicodeRange, false));
    ASSERT_EQ(2u, parser->parsedPropertyCount());
    EXPECT_TRUE(parser->parsedProperties()[0].isImportant());
    EXPECT_TRUE(parser->parsedProperties()[1].isImportant());
}

TEST_F(CSSSpecialValueParsersState, UrlsNeedASheet)
{
    // The last argument leaves the parser without a style sheet. Every value with a url() is then
    // refused, while "none" still parses.
    EXPECT_EQ("false", parse("src", "url(a.ttf)", true, false));
    EXPECT_EQ("false", parse("background-image", "url(a.png)", true, false));
    EXPECT_EQ("background-image=none", parse("background-image", "none", true, false));
    EXPECT_EQ("false", parse("content", "url(a.png)", true, false));
}

TEST_F(CSSSpecialValueParsersState, StaticColorText)
{
    // This static entry point reads raw text and is stricter about form than the property path:
    // upper-case "RGB(" and a trailing space are refused, though spaces and tabs around the
    // numbers are fine. Channels still clamp, even for a number with 19 digits.
    struct Case {
        const char* text;
        bool strict;
        bool parsed;
        uint32_t color;
    } cases[] = {
        {"rgb(1, 2, 3)", true, true, 0xFF010203},
        {"rgb( 300 ,2,\t3 )", true, true, 0xFFFF0203},
        {"rgb(2559999999999999999,2,3)", true, true, 0xFFFF0203},
        {"rgb(-1,2,3)", true, true, 0xFF000203},
        {"rgb(1,2,3) ", true, false, 0},
        {"RGB(1,2,3)", true, false, 0},
        {"rgb(1,2", true, false, 0},
        {"rgb(1,,3)", true, false, 0},
        {"rgb(", true, false, 0},
        {"abc", false, true, 0xFFAABBCC},
        {"abc", true, false, 0},
        {"ab", false, false, 0},
    };
    for (const Case& c : cases) {
        // Starting from 0 lets refused rows expect 0, which also checks that a failed parse leaves
        // no partial colour behind.
        uint32_t color = 0;
        EXPECT_EQ(c.parsed, CSSParser::parseColor(String(c.text), color, c.strict)) << c.text;
        EXPECT_EQ(c.color, color) << c.text;
    }
}

// Hostile values: huge numbers and long lists parse or fail quickly and leave nothing behind.
TEST_F(CSSSpecialValueParsersState, HostileValues)
{
    // Four hundred nines exceed the range of a double, so the number becomes infinity, as the
    // z-index row shows. An infinite hue of either sign must give the same red as hue 0, and an
    // infinite channel clamps to 255.
    std::string huge(400, '9');
    EXPECT_EQ("color=#ffff0000", parse("color", "hsl(" + huge + " , 100% , 50%)", true));
    EXPECT_EQ("color=#ffff0000", parse("color", "hsl(-" + huge + " , 100% , 50%)", true));
    EXPECT_EQ("false", parse("font-weight", huge, true));
    EXPECT_EQ("false", parse("font", huge + " 12px Arial", true));
    EXPECT_EQ("z-index=inf", parse("z-index", huge, true));
    EXPECT_EQ("color=#ffff0000", parse("color", "rgb(" + huge + " , 0 , 0)", true));
    EXPECT_EQ("false", parse("color", huge, false));

    // More distinct colours than the colour cache keeps.
    for (int i = 0; i < 520; ++i) {
        // The index is split over the red and green channels, so each pass has its own colour: 300
        // is 1 * 256 + 44 and expects "#ff012c01".
        char expected[32];
        std::snprintf(expected, sizeof expected, "color=#ff%02x%02x01", i / 256, i % 256);
        EXPECT_EQ(expected, parse("color", "rgb(" + std::to_string(i / 256) + " , " + std::to_string(i % 256) + " , 1)", true));
    }

    // Margin takes at most four values, so a million of them must be refused.
    std::string margins;
    for (int i = 0; i < 1000000; ++i)
        margins += "1px ";
    EXPECT_EQ("false", parse("margin", margins, true));

    // A long family list costs time linear in its length: 100,000 words about four times 25,000.
    std::string parsed;
    // The text is built before the clock starts, so only the parse call is timed. Thread CPU time
    // leaves out time spent waiting while other work runs. The dump goes to the outer variable,
    // for the length check below.
    auto familyCost = [&](int words) {
        std::string family;
        for (int i = 0; i < words; ++i)
            family += "word ";
        const std::chrono::nanoseconds start = lumotest::threadCpuTime();
        parsed = parse("font-family", family, true);
        return lumotest::threadCpuTime() - start;
    };
    // The short list is measured first, so that the outer variable ends up holding the result for
    // 100,000 words.
    const std::chrono::nanoseconds quarter = familyCost(25000);
    const std::chrono::nanoseconds whole = familyCost(100000);
    // With four times the words, quadratic work would cost about sixteen times as much.
    EXPECT_LT(whole, lumotest::kLinearGrowthBound * quarter);
    // The words join into one quoted name: 12 units for "font-family=", 2 quotes, 400,000 letters
    // and 99,999 spaces make 500,013.
    EXPECT_EQ(500013u, parsed.size());
}

}  // namespace
