/*
 * Checks what CSSParser::parseValue makes of single property values, with no grammar involved.
 * Three tables of rows feed one parameterised test, which reads the value text into tokens, parses
 * them and compares the printed properties with the expected text, or with "false" for a refusal.
 * The fixture tests after them look at the parser's state once the call is over, or use settings
 * the tables cannot give, such as a missing sheet or an empty list. The last test goes one level
 * lower and hands single tokens to CSSParser::validUnit.
 */
#include "css/CSSValueRule.h"
#include "tests/htmlparser/src/css/CSSValueTestSupport.h"

namespace {

using csstest::ValueCase;

// A fixture type of its own gives the suite the name that the three INSTANTIATE_TEST_SUITE_P calls
// below attach their tables to.
class CSSValueParsingTest : public csstest::ValueTableTest {};

TEST_P(CSSValueParsingTest, ParsesAsExpected)
{
    check();
}

// The strict column often decides the result: width "10" becomes 10px in quirks mode and is
// refused in strict mode, while "0" passes even in strict mode. The printed text can differ from
// the input: "SRGB" comes back in the keyword's own spelling, sRGB, and "1__qem" prints as 1em,
// because the reader gives it the quirky em unit.
const ValueCase keywordAndUnitCases[] = {
    {"color", "inherit", true, "color=inherit"},
    {"color", "initial red", true, "false"},
    {"color", "red blue", true, "false"},
    {"display", "inline-block", true, "display=inline-block"},
    {"display", "-wap-marquee", true, "false"},
    {"width", "10", false, "width=10px"},
    {"width", "10", true, "false"},
    {"width", "0", true, "width=0px"},
    {"width", "-1px", true, "false"},
    {"width", "auto", true, "width=auto"},
    {"width", "bold", true, "false"},
    {"left", "-1px", true, "left=-1px"},
    {"min-width", "auto", true, "false"},
    {"font-size", "12", false, "font-size=12px"},
    {"font-size", "x-large", true, "font-size=x-large"},
    {"font-size", "50%", true, "font-size=50%"},
    {"line-height", "1.5", true, "line-height=1.5"},
    {"line-height", "2", true, "line-height=2"},
    {"zoom", "10", false, "zoom=10"},
    {"zoom", "-1", false, "false"},
    {"opacity", "0.5", true, "opacity=0.5"},
    {"z-index", "1.5", false, "false"},
    {"z-index", "-3", true, "z-index=-3"},
    {"orphans", "2", true, "orphans=2"},
    {"-webkit-box-ordinal-group", "1.5", false, "false"},
    {"-webkit-marquee-speed", "5", true, "-webkit-marquee-speed=5"},
    {"-webkit-marquee-speed", "5s", true, "-webkit-marquee-speed=5s"},
    {"-webkit-marquee-speed", "5px", false, "false"},
    {"-webkit-column-width", "10", false, "false"},
    {"-webkit-column-span", "2", true, "false"},
    {"-webkit-column-span", "1", true, "-webkit-column-span=1"},
    {"-webkit-column-span", "all", true, "-webkit-column-span=all"},
    {"-webkit-line-clamp", "0", true, "false"},
    {"-webkit-line-clamp", "3", true, "-webkit-line-clamp=3"},
    {"-webkit-line-clamp", "0%", true, "-webkit-line-clamp=0%"},
    {"-webkit-perspective", "10px foo", true, "-webkit-perspective=10px"},
    {"-webkit-perspective", "none foo", true, "false"},
    {"text-align", "\"x y\"", true, "text-align='x y'"},
    {"text-align", "-webkit-center", true, "text-align=-webkit-center"},
    {"quotes", "serif", true, "quotes=serif"},
    {"quotes", "\"a\"", true, "false"},
    {"pointer-events", "visiblePainted", true, "pointer-events=visiblePainted"},
    {"-webkit-color-correction", "SRGB", true, "-webkit-color-correction=sRGB"},
    {"outline-color", "invert", true, "outline-color=invert"},
    {"outline-color", "grey", true, "false"},
    {"outline-color", "grey", false, "outline-color=grey"},
    {"color", "-webkit-focus-ring-color", true, "false"},
    {"color", "-webkit-focus-ring-color", false, "color=-webkit-focus-ring-color"},
    {"text-indent", "1em", true, "text-indent=1em"},
    {"text-indent", "1__qem", true, "text-indent=1em"},
    {"vertical-align", "1turn", true, "false"},
    {"word-spacing", "normal", true, "word-spacing=normal"},
};
// A failing row is reported by its index in the table, so a row put in the middle shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(KeywordsAndUnits, CSSValueParsingTest, ::testing::ValuesIn(keywordAndUnitCases));

// Longhands are expected in the order the parser adds them, which follows the value text and not a
// fixed order. For border "red 1px" the four colours come first, then the four widths, and last
// the part that was not given, border-style, as an implicit initial. For margin "1px 2px" the
// bottom copies the top (1px) and the left copies the right (2px), and both copies are marked
// implicit. A lone inherit or a value with a variable reference is not split: it stays on the
// shorthand itself.
const ValueCase shorthandCases[] = {
    {"margin", "1px 2px", true,
     "margin-top=1px shorthand=margin; margin-right=2px shorthand=margin; margin-bottom=1px implicit shorthand=margin; "
     "margin-left=2px implicit shorthand=margin"},
    {"margin", "1px 2px 3px", true,
     "margin-top=1px shorthand=margin; margin-right=2px shorthand=margin; margin-bottom=3px shorthand=margin; "
     "margin-left=2px implicit shorthand=margin"},
    {"padding", "1px 2px 3px 4px 5px", true, "false"},
    {"padding", "1px -2px", true, "false"},
    {"margin", "inherit", true, "margin=inherit"},
    {"border", "solid", true,
     "border-top-style=solid shorthand=border; border-right-style=solid implicit shorthand=border; "
     "border-bottom-style=solid implicit shorthand=border; border-left-style=solid implicit shorthand=border; "
     "border-width=initial implicit shorthand=border; border-color=initial implicit shorthand=border"},
    {"border", "solid foo", true, "false"},
    {"border", "red 1px", true,
     "border-top-color=red shorthand=border; border-right-color=red implicit shorthand=border; "
     "border-bottom-color=red implicit shorthand=border; border-left-color=red implicit shorthand=border; "
     "border-top-width=1px shorthand=border; border-right-width=1px implicit shorthand=border; "
     "border-bottom-width=1px implicit shorthand=border; border-left-width=1px implicit shorthand=border; "
     "border-style=initial implicit shorthand=border"},
    {"-webkit-marquee", "fast 5 up", true,
     "-webkit-marquee-speed=fast shorthand=-webkit-marquee; -webkit-marquee-repetition=5 shorthand=-webkit-marquee; "
     "-webkit-marquee-direction=up shorthand=-webkit-marquee; "
     "-webkit-marquee-increment=initial implicit shorthand=-webkit-marquee; "
     "-webkit-marquee-style=initial implicit shorthand=-webkit-marquee"},
    {"border-top", "thin red", true,
     "border-top-width=thin shorthand=border-top; border-top-color=red shorthand=border-top; "
     "border-top-style=initial implicit shorthand=border-top"},
    {"list-style", "disc inside", true,
     "list-style-type=disc shorthand=list-style; list-style-position=inside shorthand=list-style; "
     "list-style-image=initial implicit shorthand=list-style"},
    {"-webkit-columns", "10px 2", true,
     "-webkit-column-width=10px shorthand=-webkit-columns; -webkit-column-count=2 shorthand=-webkit-columns"},
    {"overflow", "hidden", true, "overflow-x=hidden shorthand=overflow; overflow-y=hidden shorthand=overflow"},
    {"overflow", "hidden scroll", true, "false"},
    {"border-spacing", "1px", true,
     "-webkit-border-horizontal-spacing=1px shorthand=border-spacing; "
     "-webkit-border-vertical-spacing=1px shorthand=border-spacing"},
    {"border-spacing", "1px 2px", true,
     "-webkit-border-horizontal-spacing=1px shorthand=border-spacing; "
     "-webkit-border-vertical-spacing=2px shorthand=border-spacing"},
    {"border-spacing", "1px 2px 3px", true, "false"},
    {"border-top-left-radius", "1px", true, "border-top-left-radius=1px 1px"},
    {"border-top-left-radius", "1px 2px", true, "border-top-left-radius=1px 2px"},
    {"border-top-left-radius", "1px 2px 3px", true, "false"},
    {"-webkit-border-top-left-radius", "3px", true, "border-top-left-radius=3px 3px"},
    {"margin", "-webkit-var(a) 1px", true, "margin=-webkit-var(a) 1px"},
    {"color", "-webkit-var(a) , x-large", true, "color=-webkit-var(a) , 44"},
};
INSTANTIATE_TEST_SUITE_P(Shorthands, CSSValueParsingTest, ::testing::ValuesIn(shorthandCases));

// Values whose printed form leaves something out or maps it to another keyword. A cursor list must
// end in a keyword after a comma, so "url(a.cur)" alone and "url(a.cur) auto" are refused, and
// where one is accepted the images do not show in the text. The keyword hand is taken in quirks
// mode only and turns into pointer. In text-decoration blink is accepted beside underline but
// dropped, and refused when it is all there is, while a repeated underline is kept.
const ValueCase specialCases[] = {
    {"cursor", "url(a.cur) , auto", true, "cursor=auto"},
    {"cursor", "url(a.cur) 3 4 , url(b.cur) , pointer", true, "cursor=pointer"},
    {"cursor", "url(a.cur)", true, "false"},
    {"cursor", "url(a.cur)", false, "false"},
    {"cursor", "url(a.cur) auto", true, "false"},
    {"cursor", "url(a.cur) , bold", true, "cursor="},
    {"cursor", "hand", false, "cursor=pointer"},
    {"cursor", "hand", true, "false"},
    {"cursor", "url(a.cur) , hand", false, "cursor=pointer"},
    {"text-decoration", "underline blink", true, "text-decoration=underline"},
    {"text-decoration", "underline overline underline", true, "text-decoration=underline overline underline"},
    {"text-decoration", "blink", true, "false"},
    {"text-decoration", "none", true, "text-decoration=none"},
    {"text-decoration", "underline bold", true, "false"},
    {"list-style-image", "url(a.png)", true, "list-style-image=url(http://host/dir/a.png)"},
    {"list-style-image", "none", true, "list-style-image=none"},
};
INSTANTIATE_TEST_SUITE_P(SmallSpecials, CSSValueParsingTest, ::testing::ValuesIn(specialCases));

class CSSValueParsingState : public csstest::ValueParserTest {};

// Margin "1px 2px" yields four longhands, two written and two implied, and the important flag
// given to parseValue must reach them all. The shorthand markers must be back at their resting
// values when the call returns, since they are parser members and would otherwise still be set for
// the next property.
TEST_F(CSSValueParsingState, ImportantFlagAndShorthandScopeEndClean)
{
    // Built by hand because the fixture's parse() passes false for the important flag.
    parser = std::make_unique<CSSParser>(true);
    parser->m_valueList = reader.read("1px 2px");
    ASSERT_TRUE(parser->parseValue(CSSPropertyMargin, true));
    for (unsigned i = 0; i < parser->parsedPropertyCount(); ++i)
        EXPECT_TRUE(parser->parsedProperties()[i].isImportant());
    EXPECT_EQ(0, parser->m_inParseShorthand);
    EXPECT_EQ(0, parser->m_currentShorthand);
    EXPECT_FALSE(parser->m_implicitShorthand);
}

// A refused shorthand is not undone by parseValue: "solid" has already added border style
// longhands when "foo" is turned down. The caller has to take them back with
// rollbackLastProperties. The fixture's parse() can skip this because it makes a new parser for
// each value.
TEST_F(CSSValueParsingState, FailedShorthandLeavesItsLonghandsForTheCallerToRollBack)
{
    parser = std::make_unique<CSSParser>(true);
    parser->m_valueList = reader.read("solid foo");
    EXPECT_FALSE(parser->parseValue(CSSPropertyBorder, false));
    EXPECT_EQ(0, parser->m_inParseShorthand);
    // The parser is new, so this count is exactly what the failed call left behind. The check that
    // it is above zero keeps the rollback below from passing with nothing to remove.
    unsigned added = parser->parsedPropertyCount();
    EXPECT_GT(added, 0u);
    parser->rollbackLastProperties(added);
    EXPECT_EQ(0u, parser->parsedPropertyCount());
}

TEST_F(CSSValueParsingState, ListStyleImageNeedsASheet)
{
    EXPECT_EQ("false", parse("list-style-image", "url(a.png)", true, false));
}

// Two different empty states must both be refused: first no list has been given to the parser,
// then there is a list that holds no tokens.
TEST_F(CSSValueParsingState, ValueListMissingOrEmpty)
{
    parser = std::make_unique<CSSParser>(true);
    EXPECT_FALSE(parser->parseValue(CSSPropertyColor, false));
    parser->m_valueList = reader.read("");
    EXPECT_FALSE(parser->parseValue(CSSPropertyColor, false));
}

// Each row goes through validUnit, which returns whether the number fits the flags and may also
// rewrite the token's unit. A bare 5 wanted as a length becomes 5px in quirks mode, but in strict
// mode it is refused and stays a plain number. Zero needs no unit in strict mode and takes that of
// the wanted kind: px, deg or ms.
TEST(CSSValidUnit, BareNumbersTakeTheWantedUnitWhenAllowed)
{
    struct Case {
        double number;
        // One or more of the F flags joined with |, naming the kinds of value the caller would
        // take.
        unsigned flags;
        bool strict;
        bool valid;
        // The unit expected after the call, on refusal as well: -5 with FNonNeg is refused, yet
        // its unit has already become px.
        int unit;
    } cases[] = {
        {5, FLength, false, true, CSSPrimitiveValue::CSS_PX},
        {5, FLength, true, false, CSSPrimitiveValue::CSS_NUMBER},
        {0, FLength, true, true, CSSPrimitiveValue::CSS_PX},
        {0, FAngle, true, true, CSSPrimitiveValue::CSS_DEG},
        {0, FTime, true, true, CSSPrimitiveValue::CSS_MS},
        {5, FNumber | FLength, true, true, CSSPrimitiveValue::CSS_NUMBER},
        {-5, FLength | FNonNeg, false, false, CSSPrimitiveValue::CSS_PX},
        {5, FInteger, true, true, CSSPrimitiveValue::CSS_NUMBER},
        {5, FPercent, false, false, CSSPrimitiveValue::CSS_NUMBER},
    };
    for (const Case& c : cases) {
        // A new token for each row, since validUnit writes to the one it is given.
        CSSValueToken value = CSSValueToken::empty();
        value.unit = CSSPrimitiveValue::CSS_NUMBER;
        value.isInt = true;
        value.fValue = c.number;
        EXPECT_EQ(c.valid, CSSParser::validUnit(&value, c.flags, c.strict)) << c.number << " " << c.flags;
        EXPECT_EQ(c.unit, value.unit) << c.number << " " << c.flags;
    }
    // Quirks mode adds missing units but does not turn a fraction into an integer, so 1.5 is
    // refused where the table's 5 passes.
    CSSValueToken fraction = CSSValueToken::empty();
    fraction.unit = CSSPrimitiveValue::CSS_NUMBER;
    fraction.fValue = 1.5;
    EXPECT_FALSE(CSSParser::validUnit(&fraction, FInteger, false));
    // A unit of a kind that none of the flags names is refused, even in quirks mode.
    CSSValueToken hertz = CSSValueToken::empty();
    hertz.unit = CSSPrimitiveValue::CSS_HZ;
    EXPECT_FALSE(CSSParser::validUnit(&hertz, FLength | FAngle | FTime | FNumber | FPercent, false));
}

}  // namespace
