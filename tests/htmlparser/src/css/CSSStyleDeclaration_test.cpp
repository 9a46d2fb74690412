/*
 * Builds style declarations from hand-made property records and checks what they print back.
 * Records go in through the fixture's make(), through addParsedProperties() or by name, and come
 * out as single values, shorthand values joined from several longhands, or the whole cssText().
 * The expected strings hold the merging rules: when longhands may collapse, when a shorthand has
 * no value, and which records survive an important one. The helper text() keeps a null String,
 * printed as "(null)", apart from an empty one, and many rows depend on that difference.
 */
#include <string>
#include <utility>
#include <vector>

#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

using csstest::keyword;
using csstest::px;
using csstest::text;

// Keywords print as their id numbers.
std::string id(int keywordID)
{
    // Expected strings are built with the same number, so the tests need no table of keyword
    // names. Literal words such as "repeat-x" in an expectation are therefore text the declaration
    // writes itself, not a printed keyword.
    return std::to_string(keywordID);
}

class CSSStyleDeclarationTest : public csstest::ObjectModelTest {
protected:
    static CountedPtr<CSSMutableStyleDeclaration> make(std::initializer_list<CSSProperty> records)
    {
        // The array behind the list dies at the end of the caller's statement while the
        // declaration lives on, so create() has to copy the records. An empty list is allowed and
        // passes a count of 0.
        return CSSMutableStyleDeclaration::create(nullptr, records.begin(), static_cast<unsigned>(records.size()));
    }
};

TEST_F(CSSStyleDeclarationTest, KeptTextProperty)
{
    // Each row is the text handed to setCssText, the name looked up in it and the expected answer.
    // The name matches at its first occurrence, even inside a longer word: "color" is found in
    // "background-color: red; color: blue" and answers "red". Matching is case-sensitive, blanks
    // around the value are trimmed, and a name with no colon after it answers the entire kept
    // text.
    struct Row {
        const char* kept;
        const char* name;
        const char* answer;
    } rows[] = {
        { "color: red", "color", "red" },
        { "background-color: red; color: blue", "color", "red" },
        { "display", "display", "display" },
        { "  x :  y  ; z: w", "x", "y" },
        { "a: b", "zzz", "" },
        { "Color: red", "color", "" },
        { "a: b; color", "color", "a: b; color" },
    };
    for (const Row& row : rows) {
        CountedPtr<CSSMutableStyleDeclaration> style = CSSMutableStyleDeclaration::create();
        // 77 is an arbitrary mark. Finding it unchanged after the call shows that setCssText does
        // not write the exception code at all.
        ExceptionCode ec = 77;
        style->setCssText(row.kept, ec);
        EXPECT_EQ(ec, 77);
        EXPECT_EQ(text(style->getCssTextProperty(row.name)), row.answer) << row.kept;
        // The kept text is stored beside the records and is not parsed into them, so the
        // declaration still counts and prints as empty.
        EXPECT_EQ(style->length(), 0u);
        EXPECT_EQ(text(style->cssText()), "");
    }
    EXPECT_EQ(text(make({})->getCssTextProperty("color")), "");
    EXPECT_EQ(text(CSSMutableStyleDeclaration::create()->keptText()), "");
}

TEST_F(CSSStyleDeclarationTest, ByNameOperations)
{
    // The arguments after the value are the important flag, the shorthand the record came from and
    // the implicit mark. The colour record leaves them at their defaults, which gives each getter
    // below one set and one unset case.
    CountedPtr<CSSMutableStyleDeclaration> style =
        make({ CSSProperty(CSSPropertyMarginTop, px(1), true, CSSPropertyMargin, true), CSSProperty(CSSPropertyColor, keyword(CSSValueRed)) });
    EXPECT_EQ(style->length(), 2u);
    EXPECT_EQ(text(style->item(0)), "margin-top");
    // An index past the end gives an empty string, not a null one.
    EXPECT_EQ(text(style->item(2)), "");
    EXPECT_EQ(text(style->getPropertyValue("margin-top")), "1px");
    EXPECT_EQ(text(style->getPropertyPriority("margin-top")), "important");
    EXPECT_EQ(text(style->getPropertyPriority("color")), "");
    // A known property with no record has an empty priority. Further down, a name that is no
    // property at all gives null instead, so callers can tell the two cases apart.
    EXPECT_EQ(text(style->getPropertyPriority("padding-top")), "");
    EXPECT_EQ(text(style->getPropertyShorthand("margin-top")), "margin");
    EXPECT_EQ(text(style->getPropertyShorthand("color")), "(null)");
    EXPECT_TRUE(style->isPropertyImplicit("margin-top"));
    EXPECT_FALSE(style->isPropertyImplicit("color"));
    // Records print in stored order, each closed by a semicolon and a space, the last one too. The
    // shorthand id and the implicit mark leave no trace in this text.
    EXPECT_EQ(text(style->cssText()), "margin-top: 1px !important; color: " + id(CSSValueRed) + "; ");
    // A match needs the same value as well as the same id, as the blue case on the next line
    // shows.
    EXPECT_TRUE(style->cssPropertyMatches(CSSProperty(CSSPropertyColor, keyword(CSSValueRed))));
    EXPECT_FALSE(style->cssPropertyMatches(CSSProperty(CSSPropertyColor, keyword(CSSValueBlue))));

    // Unknown names answer null or false and leave the code alone.
    ExceptionCode ec = 77;
    EXPECT_EQ(style->getPropertyCSSValue("nonesuch"), nullptr);
    EXPECT_EQ(text(style->getPropertyValue("nonesuch")), "(null)");
    EXPECT_EQ(text(style->getPropertyPriority("nonesuch")), "(null)");
    EXPECT_EQ(text(style->getPropertyShorthand("nonesuch")), "(null)");
    EXPECT_FALSE(style->isPropertyImplicit("nonesuch"));
    style->setProperty("nonesuch", "1px", "important", ec);
    EXPECT_EQ(text(style->removeProperty("nonesuch", ec)), "(null)");
    EXPECT_EQ(ec, 77);

    // Removing a known but absent property also returns null, but it writes 0 to the code. With an
    // unknown name the code keeps its old value, so only the code separates the two.
    EXPECT_EQ(text(style->removeProperty("padding-top", ec)), "(null)");
    EXPECT_EQ(ec, 0);
    ec = 77;
    // A successful removal returns the text the property had before it went.
    EXPECT_EQ(text(style->removeProperty("color", ec)), id(CSSValueRed));
    EXPECT_EQ(ec, 0);
    // An empty value removes the property; a value the parser refuses changes nothing.
    style->setProperty("margin-top", "", String(), ec);
    EXPECT_EQ(style->length(), 0u);
    // The text holds two keywords where a colour takes one, so the call returns false and adds no
    // record. The count stays at 0 from the removals above.
    EXPECT_FALSE(style->setProperty(CSSPropertyColor, "red blue", false, false));
    EXPECT_EQ(style->length(), 0u);
}

TEST_F(CSSStyleDeclarationTest, FourValues)
{
    struct Row {
        // A negative left means that no left record is added. That row expects null, because the
        // shorthand has a value only when all four sides are present.
        double top, right, bottom, left;
        // Sides are dropped from the end while they repeat their opposite. For 1, 2, 1, 2 left
        // equals right and bottom equals top, leaving "1px 2px". For 1, 1, 1, 2 left differs from
        // right, so all four must be written even though the first three are equal.
        const char* margin;
    } rows[] = {
        { 1, 2, 1, 2, "1px 2px" },
        { 1, 1, 1, 1, "1px" },
        { 1, 2, 3, 2, "1px 2px 3px" },
        { 1, 2, 3, 4, "1px 2px 3px 4px" },
        { 1, 1, 1, 2, "1px 1px 1px 2px" },
        { 1, 2, 1, -1, "(null)" },
    };
    for (const Row& row : rows) {
        CountedPtr<CSSMutableStyleDeclaration> style = make({ CSSProperty(CSSPropertyMarginTop, px(row.top)),
                                                              CSSProperty(CSSPropertyMarginRight, px(row.right)),
                                                              CSSProperty(CSSPropertyMarginBottom, px(row.bottom)) });
        if (row.left >= 0) {
            // Left is marked implicit to show that the mark does not hide a side here: in the row
            // 1, 2, 3, 4 the implicit 4px is still printed.
            CSSProperty left(CSSPropertyMarginLeft, px(row.left), false, 0, true);
            style->addParsedProperties(&left, 1);
        }
        EXPECT_EQ(text(style->getPropertyValue(CSSPropertyMargin)), row.margin) << row.margin;
    }
}

TEST_F(CSSStyleDeclarationTest, CommonAndLonghandRecipes)
{
    CountedPtr<CSSValue> hidden = keyword(CSSValueHidden);
    CountedPtr<CSSValue> solid = keyword(CSSValueSolid);
    // A shorthand with one common value needs both longhands to be present and to agree. The next
    // two checks break one condition each, first with differing values and then with overflow-y
    // missing, and both get null.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyOverflowX, hidden), CSSProperty(CSSPropertyOverflowY, hidden) })
                       ->getPropertyValue(CSSPropertyOverflow)), "hidden");
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyOverflowX, hidden), CSSProperty(CSSPropertyOverflowY, solid) })
                       ->getPropertyValue(CSSPropertyOverflow)), "(null)");
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyOverflowX, hidden) })->getPropertyValue(CSSPropertyOverflow)), "(null)");
    // Implicit longhands are skipped; all implicit gives null.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyOverflowX, hidden),
                          CSSProperty(CSSPropertyOverflowY, solid, false, CSSPropertyOverflow, true) })
                       ->getPropertyValue(CSSPropertyOverflow)), "hidden");
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyOverflowX, hidden, false, CSSPropertyOverflow, true),
                          CSSProperty(CSSPropertyOverflowY, hidden, false, CSSPropertyOverflow, true) })
                       ->getPropertyValue(CSSPropertyOverflow)), "(null)");

    CountedPtr<CSSMutableStyleDeclaration> border = make({});
    const int sides[][4] = { { CSSPropertyBorderTopWidth, CSSPropertyBorderRightWidth, CSSPropertyBorderBottomWidth,
                               CSSPropertyBorderLeftWidth },
                             { CSSPropertyBorderTopStyle, CSSPropertyBorderRightStyle, CSSPropertyBorderBottomStyle,
                               CSSPropertyBorderLeftStyle } };
    // The loop variable hides the helper id() inside the loop body, so keyword numbers can be
    // printed only outside these loops.
    for (int id : sides[0]) {
        // The record lives on the stack for one pass of the loop, so the declaration must take its
        // own copy in addParsedProperties.
        CSSProperty record(id, px(2));
        border->addParsedProperties(&record, 1);
    }
    // With only the widths set, border prints just that group. Absent styles and colours are left
    // out and do not make the whole value null. Adding the styles below extends the same text to
    // width and style.
    EXPECT_EQ(text(border->getPropertyValue(CSSPropertyBorder)), "2px");
    for (int id : sides[1]) {
        CSSProperty record(id, solid);
        border->addParsedProperties(&record, 1);
    }
    EXPECT_EQ(text(border->getPropertyValue(CSSPropertyBorder)), "2px " + id(CSSValueSolid));
    EXPECT_EQ(text(make({})->getPropertyValue(CSSPropertyBorder)), "(null)");
    CountedPtr<CSSMutableStyleDeclaration> widthsOnly = make({});
    for (int id : sides[0]) {
        CSSProperty record(id, px(2));
        widthsOnly->addParsedProperties(&record, 1);
    }
    EXPECT_EQ(text(widthsOnly->getPropertyValue(CSSPropertyBorderWidth)), "2px");

    // The implicit style is skipped and the others are joined by one space, so width and colour
    // stand next to each other.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBorderTopWidth, px(1)),
                          CSSProperty(CSSPropertyBorderTopStyle, solid, false, CSSPropertyBorderTop, true),
                          CSSProperty(CSSPropertyBorderTopColor, keyword(CSSValueRed)) })
                       ->getPropertyValue(CSSPropertyBorderTop)), "1px " + id(CSSValueRed));
    EXPECT_EQ(text(make({})->getPropertyValue(CSSPropertyBorderTop)), "(null)");
    EXPECT_EQ(text(make({})->getPropertyValue(CSSPropertyColor)), "(null)");
}

TEST_F(CSSStyleDeclarationTest, BorderJoinsItsGroups)
{
    // Widths and colours are set but no styles, so the gap falls in the middle of the shorthand.
    // The joined text must have a single space there, not one for the missing group.
    CountedPtr<CSSMutableStyleDeclaration> border = make({});
    const int widths[] = { CSSPropertyBorderTopWidth, CSSPropertyBorderRightWidth, CSSPropertyBorderBottomWidth,
                           CSSPropertyBorderLeftWidth };
    const int colors[] = { CSSPropertyBorderTopColor, CSSPropertyBorderRightColor, CSSPropertyBorderBottomColor,
                           CSSPropertyBorderLeftColor };
    for (int id : widths) {
        CSSProperty record(id, px(2));
        border->addParsedProperties(&record, 1);
    }
    for (int id : colors) {
        CSSProperty record(id, keyword(CSSValueRed));
        border->addParsedProperties(&record, 1);
    }
    EXPECT_EQ(text(border->getPropertyValue(CSSPropertyBorder)), "2px " + id(CSSValueRed));
}

TEST_F(CSSStyleDeclarationTest, BackgroundPairsInCssText)
{
    CountedPtr<CSSValue> x = px(1);
    CountedPtr<CSSValue> y = px(2);
    // The x record comes first, yet the pair prints after the colour. cssText() holds the two
    // background longhands back and writes them as one property after the others.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundPositionX, x), CSSProperty(CSSPropertyColor, keyword(CSSValueRed)),
                          CSSProperty(CSSPropertyBackgroundPositionY, y) })->cssText()),
              "color: " + id(CSSValueRed) + "; background-position: 1px 2px; ");
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundPositionX, x, true), CSSProperty(CSSPropertyBackgroundPositionY, y, true) })
                       ->cssText()),
              "background-position: 1px 2px !important; ");
    // One shorthand can carry only one priority. When just one half is important the pair is not
    // merged, and each half prints under its own name.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundPositionX, x, true), CSSProperty(CSSPropertyBackgroundPositionY, y) })
                       ->cssText()),
              "background-position-x: 1px !important; background-position-y: 2px; ");
    // A half without its partner cannot form the shorthand, so it prints under its own longhand
    // name.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundRepeatY, keyword(CSSValueRepeat)) })->cssText()),
              "background-repeat-y: " + id(CSSValueRepeat) + "; ");
    CountedPtr<CSSValueList> xs = CSSValueList::createCommaSeparated();
    xs->append(px(1));
    xs->append(px(3));
    CountedPtr<CSSValueList> ys = CSSValueList::createCommaSeparated();
    ys->append(px(2));
    ys->append(px(4));
    // Two comma lists are joined layer by layer: the first x goes with the first y, then the
    // second with the second, giving "1px 2px, 3px 4px".
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundPositionX, xs), CSSProperty(CSSPropertyBackgroundPositionY, ys) })
                       ->cssText()),
              "background-position: 1px 2px, 3px 4px; ");
}

TEST_F(CSSStyleDeclarationTest, LayeredRecipes)
{
    // Marks a repeat longhand as coming from the background-repeat shorthand. Only records marked
    // this way are folded into the short forms in the table; the unmarked pair after the loop
    // keeps both keywords.
    auto implicitRepeat = [](int id, int value) {
        return CSSProperty(id, keyword(value), false, CSSPropertyBackgroundRepeat, true);
    };
    struct Row {
        // Equal keywords print once, and repeat paired with no-repeat becomes "repeat-x" or
        // "repeat-y" according to which axis repeats. A pair with no short form, such as no-repeat
        // with space, is written out in full.
        int x, y;
        std::string repeat;
    } rows[] = {
        { CSSValueRepeat, CSSValueRepeat, id(CSSValueRepeat) },
        { CSSValueRepeat, CSSValueNoRepeat, "repeat-x" },
        { CSSValueNoRepeat, CSSValueRepeat, "repeat-y" },
        { CSSValueNoRepeat, CSSValueSpace, id(CSSValueNoRepeat) + " " + id(CSSValueSpace) },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text(make({ implicitRepeat(CSSPropertyBackgroundRepeatX, row.x),
                              implicitRepeat(CSSPropertyBackgroundRepeatY, row.y) })
                           ->getPropertyValue(CSSPropertyBackgroundRepeat)), row.repeat);
    }
    // Without the implicit mark both are written.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundRepeatX, keyword(CSSValueRepeat)),
                          CSSProperty(CSSPropertyBackgroundRepeatY, keyword(CSSValueRepeat)) })
                       ->getPropertyValue(CSSPropertyBackgroundRepeat)), id(CSSValueRepeat) + " " + id(CSSValueRepeat));

    // The colour goes in the last layer; other single values in the first.
    CountedPtr<CSSValueList> images = CSSValueList::createCommaSeparated();
    images->append(CSSPrimitiveValue::create("a.png", CSSPrimitiveValue::CSS_URI));
    images->append(CSSPrimitiveValue::create("b.png", CSSPrimitiveValue::CSS_URI));
    // Two images make two layers. The first takes a.png and the single attachment value; the last
    // takes the colour, which is written before its image. Hence the colour appears after the
    // comma although its record comes first.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundColor, keyword(CSSValueRed)),
                          CSSProperty(CSSPropertyBackgroundImage, images),
                          CSSProperty(CSSPropertyBackgroundAttachment, keyword(CSSValueFixed)) })
                       ->getPropertyValue(CSSPropertyBackground)),
              "url(a.png) " + id(CSSValueFixed) + ", " + id(CSSValueRed) + " url(b.png)");
    // Implicit initial values are left out; only those gives null.
    EXPECT_EQ(text(make({ CSSProperty(CSSPropertyBackgroundColor, CSSInitialValue::create(true), false, CSSPropertyBackground, true),
                          CSSProperty(CSSPropertyBackgroundImage, CSSInitialValue::create(true), false, CSSPropertyBackground, true) })
                       ->getPropertyValue(CSSPropertyBackground)), "(null)");
    EXPECT_EQ(text(make({})->getPropertyValue(CSSPropertyWebkitTransition)), "(null)");
}

TEST_F(CSSStyleDeclarationTest, RuleDeclarationsKeepImportantAndTheLastOther)
{
    // Colours given in order, "!" marking an important one; whatever their number, a later one
    // replaces the earlier ones that are not important.
    struct Row {
        // Each pair is a colour keyword and its important flag, in the order the records are
        // handed over.
        std::vector<std::pair<int, bool>> colors;
        // The records left afterwards, in printing order. With red important, then blue, green and
        // black, green replaces blue and black replaces green, which leaves important red and
        // plain black. Important records do not replace each other, so two of them both stay.
        std::vector<std::pair<int, bool>> kept;
    } rows[] = {
        { { { CSSValueRed, false }, { CSSValueBlue, false } }, { { CSSValueBlue, false } } },
        { { { CSSValueRed, true }, { CSSValueBlue, false } }, { { CSSValueRed, true }, { CSSValueBlue, false } } },
        { { { CSSValueRed, true }, { CSSValueBlue, false }, { CSSValueGreen, false } },
          { { CSSValueRed, true }, { CSSValueGreen, false } } },
        { { { CSSValueRed, true }, { CSSValueBlue, false }, { CSSValueGreen, false }, { CSSValueBlack, false } },
          { { CSSValueRed, true }, { CSSValueBlack, false } } },
        { { { CSSValueRed, false }, { CSSValueBlue, true }, { CSSValueGreen, false } },
          { { CSSValueBlue, true }, { CSSValueGreen, false } } },
        { { { CSSValueRed, true }, { CSSValueBlue, true }, { CSSValueGreen, false } },
          { { CSSValueRed, true }, { CSSValueBlue, true }, { CSSValueGreen, false } } },
    };
    // Writes pairs in the format of cssText(), so one function gives both the expected text and
    // the failure message.
    auto printed = [](const std::vector<std::pair<int, bool>>& colors) {
        std::string result;
        for (const auto& color : colors)
            result += "color: " + id(color.first) + (color.second ? " !important; " : "; ");
        return result;
    };
    for (const Row& row : rows) {
        Vector<CSSProperty> records;
        for (const auto& color : row.colors)
            records.append(CSSProperty(CSSPropertyColor, keyword(color.first), color.second));
        // The number of records varies by row, so they are passed as a pointer and a count instead
        // of through make(). The pruning under test happens inside this create().
        CountedPtr<CSSMutableStyleDeclaration> style =
            CSSMutableStyleDeclaration::create(nullptr, records.data(), static_cast<unsigned>(records.size()));
        EXPECT_EQ(text(style->cssText()), printed(row.kept)) << printed(row.colors);
    }
}

TEST_F(CSSStyleDeclarationTest, ParsedRecordsGiveWayToAnyImportantOne)
{
    CountedPtr<CSSValue> red = keyword(CSSValueRed);
    CSSProperty yellow(CSSPropertyColor, keyword(CSSValueYellow));
    CountedPtr<CSSMutableStyleDeclaration> parsed = make({ CSSProperty(CSSPropertyColor, red, true) });
    CSSProperty blue(CSSPropertyColor, keyword(CSSValueBlue));
    // Here the plain blue is dropped, whereas create() in the test above keeps a plain record
    // beside an important one. The two ways in follow different rules.
    parsed->addParsedProperties(&blue, 1);
    EXPECT_EQ(text(parsed->cssText()), "color: " + id(CSSValueRed) + " !important; ");
    // The important record need not be the last of its id.
    CountedPtr<CSSMutableStyleDeclaration> behind = make({ CSSProperty(CSSPropertyColor, red, true), blue });
    // The last colour record is the plain blue, so looking only at that one would let yellow in.
    // The important red before it has to be found for yellow to be refused.
    behind->addParsedProperties(&yellow, 1);
    EXPECT_EQ(text(behind->cssText()), "color: " + id(CSSValueRed) + " !important; color: " + id(CSSValueBlue) + "; ");
    // An important record replaces every earlier one of its id, important or not. In the second
    // declaration both red and blue go, and one green record is left.
    CSSProperty green(CSSPropertyColor, keyword(CSSValueGreen), true);
    for (CSSMutableStyleDeclaration* style : { parsed.get(), behind.get() }) {
        style->addParsedProperties(&green, 1);
        EXPECT_EQ(text(style->cssText()), "color: " + id(CSSValueGreen) + " !important; ");
    }
}

TEST_F(CSSStyleDeclarationTest, VariableDependentCountAndCopy)
{
    CountedPtr<CSSValue> dependent = CSSVariableDependentValue::create(CSSValueList::createSpaceSeparated());
    CountedPtr<CSSMutableStyleDeclaration> style =
        make({ CSSProperty(CSSPropertyColor, dependent), CSSProperty(CSSPropertyMarginTop, px(1)) });
    // Only the colour holds a variable-dependent value, so one of the two records counts.
    EXPECT_EQ(style->variableDependentCount(), 1u);
    ExceptionCode ec = 0;
    // Text is kept on the original so that the check on the copy means something: copy() carries
    // the records over but not this text.
    style->setCssText("kept", ec);
    CountedPtr<CSSMutableStyleDeclaration> copied = style->copy();
    EXPECT_TRUE(copied->keptText().isNull());
    EXPECT_EQ(copied->parent(), nullptr);
    EXPECT_TRUE(copied->useStrictParsingFlag());
    EXPECT_EQ(copied->length(), 2u);
    // Copying is shallow. Both declarations point at the same value object, so a change made to
    // that value through one would show in the other.
    EXPECT_EQ(copied->getPropertyCSSValue(CSSPropertyColor).get(), dependent.get());
    EXPECT_EQ(copied->variableDependentCount(), 1u);
    EXPECT_EQ(style->makeMutable().get(), style.get());
    // The record lists are separate even though the values are shared. Removing the colour lowers
    // the original's count to 0 and leaves the copy with both of its records.
    style->removeProperty(CSSPropertyColor, ec);
    EXPECT_EQ(style->variableDependentCount(), 0u);
    EXPECT_EQ(copied->length(), 2u);
}

}  // namespace
