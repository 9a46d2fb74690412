/*
 * Checks the table of value rules behind the parser: which properties have a rule, which keywords
 * a rule accepts, and what happens to properties without one. The list of unparsed properties
 * drives both ends, first as the exact set of ids that must have no rule and later as input to the
 * parser. A property that gains a rule therefore has to leave the list, and the counts 56 and 199
 * have to move with it.
 */
#include <set>

#include "css/CSSValueRule.h"
#include "tests/htmlparser/src/css/CSSValueTestSupport.h"

namespace {

// The properties whose values are not parsed: they take only inherit, initial and variable
// references.
const char* const unparsedProperties[] = {
    "text-rendering", "border-radius", "counter-increment", "counter-reset", "font-stretch",
    "text-line-through", "text-overline", "text-shadow", "text-underline",
    "-webkit-animation", "-webkit-animation-delay", "-webkit-animation-direction",
    "-webkit-animation-duration", "-webkit-animation-fill-mode", "-webkit-animation-iteration-count",
    "-webkit-animation-name", "-webkit-animation-play-state", "-webkit-animation-timing-function",
    "-webkit-binding", "-webkit-border-image", "-webkit-border-radius", "-webkit-box-reflect",
    "-webkit-box-shadow", "-webkit-margin-collapse", "-webkit-mask", "-webkit-mask-box-image",
    "-webkit-perspective-origin", "-webkit-perspective-origin-x", "-webkit-perspective-origin-y",
    "-webkit-transform", "-webkit-transform-origin", "-webkit-transform-origin-x",
    "-webkit-transform-origin-y", "-webkit-transform-origin-z", "-webkit-transition",
    "-webkit-transition-delay", "-webkit-transition-duration", "-webkit-transition-property",
    "-webkit-transition-timing-function", "-webkit-variable-declaration-block",
    // fill properties the fill parser refuses
    "background-clip", "background-repeat-x", "background-repeat-y", "-webkit-background-clip",
    "-webkit-background-composite", "-webkit-background-origin", "-webkit-background-size",
    "-webkit-mask-clip", "-webkit-mask-composite", "-webkit-mask-origin", "-webkit-mask-position-x",
    "-webkit-mask-position-y", "-webkit-mask-repeat", "-webkit-mask-repeat-x", "-webkit-mask-repeat-y",
    "-webkit-mask-size",
};

TEST(CSSValueRules, OneHundredNinetyNinePropertiesHaveARule)
{
    // A set, so two names that resolve to the same id would bring the size below 56 and fail the
    // check.
    std::set<int> unparsed;
    for (const char* name : unparsedProperties)
        unparsed.insert(cssPropertyID(String(name)));
    EXPECT_EQ(56u, unparsed.size());
    unsigned withRule = 0;
    for (int id = firstCSSProperty; id <= lastCSSProperty; ++id) {
        const CSSValueRule* rule = CSSValueRule::forProperty(id);
        // Both directions at once: a listed property must have no rule, and an unlisted one must
        // have one.
        EXPECT_EQ(!rule, unparsed.count(id) == 1) << cssPropertyName(id);
        if (rule) {
            // Catches a lookup that is out of step and returns a neighbour's rule.
            EXPECT_EQ(id, rule->property);
            ++withRule;
        }
    }
    EXPECT_EQ(199u, withRule);
    // The table's own size must match the number found by id, which would expose a rule that no id
    // reaches.
    EXPECT_EQ(199u, CSSValueRule::count());
    // The ids just outside the valid range must give null and not some other entry.
    EXPECT_EQ(nullptr, CSSValueRule::forProperty(0));
    EXPECT_EQ(nullptr, CSSValueRule::forProperty(lastCSSProperty + 1));
}

// Asks the rules directly, without a parser; the second argument is strictness. Grey is a colour
// in quirks mode only, while menu passes in strict mode too.
TEST(CSSValueRules, KeywordRangesAndQuirksKeywords)
{
    const CSSValueRule* display = CSSValueRule::forProperty(CSSPropertyDisplay);
    EXPECT_TRUE(display->acceptsKeyword(CSSValueNone, true));
    EXPECT_TRUE(display->acceptsKeyword(CSSValueInline, true));
    EXPECT_TRUE(display->acceptsKeyword(CSSValueWebkitInlineBox, true));
    EXPECT_FALSE(display->acceptsKeyword(CSSValueWapMarquee, true));
    const CSSValueRule* color = CSSValueRule::forProperty(CSSPropertyColor);
    EXPECT_FALSE(color->acceptsKeyword(CSSValueGrey, true));
    EXPECT_TRUE(color->acceptsKeyword(CSSValueGrey, false));
    EXPECT_TRUE(color->acceptsKeyword(CSSValueMenu, true));
    const CSSValueRule* pointerEvents = CSSValueRule::forProperty(CSSPropertyPointerEvents);
    EXPECT_TRUE(pointerEvents->acceptsKeyword(CSSValueVisiblePainted, true));
}

class CSSUnparsedProperties : public csstest::ValueParserTest {};

// The refusals run in quirks mode, the more lenient one, so they cannot be put down to strictness.
// "inherit none" shows that inherit must stand alone.
TEST_F(CSSUnparsedProperties, TakeOnlyInheritInitialAndVariableReferences)
{
    for (const char* name : unparsedProperties) {
        // Expects the property to print under the name it was looked up by.
        std::string prefix = std::string(name) + "=";
        EXPECT_EQ(prefix + "inherit", parse(name, "inherit", true)) << name;
        EXPECT_EQ(prefix + "initial", parse(name, "initial", false)) << name;
        EXPECT_EQ(prefix + "-webkit-var(a)", parse(name, "-webkit-var(a)", true)) << name;
        EXPECT_EQ("false", parse(name, "none", false)) << name;
        EXPECT_EQ("false", parse(name, "10px", false)) << name;
        EXPECT_EQ("false", parse(name, "inherit none", false)) << name;
    }
}

}  // namespace
