/*
 * Drives the CSS parser at two levels. Some tests call its public entries and look at the buffer
 * and state they leave; others skip parsing and play the grammar's part, adding properties,
 * selectors, value lists and functions by hand before calling the rule factories. The parser
 * gathers properties until a factory moves them into a rule and clears them, and it owns floating
 * objects until someone sinks them. Many checks therefore depend on the order of calls within a
 * test and on member flags that a test sets directly. The fixture supplies a fresh sheet, owner
 * and document for each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "css/CSSFontFaceRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelector.h"
#include "css/CSSSelectorList.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

using csstest::keyword;
using csstest::px;
using csstest::text;

typedef csstest::DocumentSheetTest CSSParserTest;

// Points at the caller's characters without copying them, so they must outlive the result. The
// literals used here do.
CSSParserString parserString(const char16_t* characters)
{
    return CSSParserString { characters, static_cast<int>(std::char_traits<char16_t>::length(characters)) };
}

std::u16string bufferOf(const CSSParser& parser)
{
    // The length is passed along because the buffer ends in zeros that belong to the comparison;
    // reading up to the first NUL would lose them.
    return std::u16string(parser.m_tokenizer.buffer(), parser.m_tokenizer.bufferLength());
}

CSSValueToken numberToken(double number)
{
    // Starts from the empty token so that the fields not set here have defined values.
    CSSValueToken token = CSSValueToken::empty();
    token.unit = CSSPrimitiveValue::CSS_NUMBER;
    token.fValue = number;
    return token;
}

TEST_F(CSSParserTest, EachEntryWrapsTheTextInItsBuffer)
{
    // A literal converted to std::u16string stops at its first NUL, so the two closing zeros are
    // joined on separately.
    const std::u16string zeros(2, u'\0');
    struct Case {
        const char* entry;
        std::u16string buffer;
    } cases[] = {
        { "sheet", u"a{}" + zeros },
        { "rule", u"a{}" + zeros },
        { "value", u"@-webkit-value{a{}} " + zeros },
        { "selector", u"@-webkit-selector{a{}}" + zeros },
        { "media", u"@-webkit-mediaquery a{}} " + zeros },
    };
    // The same text goes through each entry, so the buffers differ only by the wrapping. For a
    // value, "a{}" gets "@-webkit-value{" in front and "} " behind, then the two zeros; for a
    // sheet or a rule the zeros alone are added.
    String text(u"a{}");
    for (const Case& c : cases) {
        // Each case has its own parser, since the check below reads the buffer that the last parse
        // left behind.
        CSSParser parser(true);
        CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
        CSSSelectorList selectors;
        if (!std::strcmp(c.entry, "sheet"))
            parser.parseSheet(sheet.get(), text, 7);
        else if (!std::strcmp(c.entry, "rule"))
            EXPECT_EQ(parser.parseRule(sheet.get(), text), nullptr);
        else if (!std::strcmp(c.entry, "value"))
            EXPECT_FALSE(parser.parseValue(declaration.get(), CSSPropertyColor, text, true));
        else if (!std::strcmp(c.entry, "selector"))
            parser.parseSelector(text, document.get(), selectors);
        else
            EXPECT_FALSE(parser.parseMediaQuery(nullptr, text));
        EXPECT_EQ(bufferOf(parser), c.buffer) << c.entry;
    }
    EXPECT_EQ(sheet->length(), 2u);  // the sheet and rule entries appended "a{}" 
}

TEST_F(CSSParserTest, EntryStateAndShortCuts)
{
    CSSParser sheetParser(false);
    sheetParser.setDefaultNamespace(InternedString("urn:x"));
    sheetParser.parseSheet(sheet.get(), String(""), 12);
    EXPECT_EQ(sheetParser.m_tokenizer.bufferLength(), 0u);  // an empty text runs nothing
    EXPECT_EQ(sheetParser.m_tokenizer.lineNumber(), 12);
    EXPECT_EQ(sheetParser.defaultNamespace(), starInterned);
    EXPECT_EQ(sheetParser.m_styleSheet, sheet.get());
    EXPECT_EQ(sheetParser.document(), document.get());
    EXPECT_EQ(sheet->length(), 0u);

    CSSParser mediaParser(true);
    // An empty query text counts as a success and needs no query object, which is why null can be
    // passed.
    EXPECT_TRUE(mediaParser.parseMediaQuery(nullptr, String("")));
    EXPECT_EQ(mediaParser.m_tokenizer.bufferLength(), 0u);

    CSSParser ruleParser(true);
    EXPECT_EQ(ruleParser.parseRule(sheet.get(), String("a{}")), nullptr);
    EXPECT_FALSE(ruleParser.m_allowNamespaceDeclarations);

    CSSParser loose(true);
    // Without a sheet the parser has no document to offer. The mark of -1 means that no margin box
    // has been started.
    EXPECT_EQ(loose.document(), nullptr);
    EXPECT_EQ(loose.m_marginBoxMark, -1);
}

TEST_F(CSSParserTest, ParsedPropertiesCarryTheShorthandScope)
{
    // A record takes the shorthand and the implicit flag in force when it is added. Colour is
    // added before they are set and keeps 0, while margin-top carries margin even after both have
    // been reset.
    CSSParser parser(true);
    parser.addProperty(CSSPropertyColor, keyword(CSSValueRed), true);
    parser.m_currentShorthand = CSSPropertyMargin;
    parser.m_implicitShorthand = true;
    parser.addProperty(CSSPropertyMarginTop, px(1), false);
    parser.m_currentShorthand = 0;
    parser.m_implicitShorthand = false;
    ASSERT_EQ(parser.parsedPropertyCount(), 2u);
    const CSSProperty* records = parser.parsedProperties();
    EXPECT_TRUE(records[0].isImportant());
    EXPECT_EQ(records[0].shorthandID(), 0);
    EXPECT_EQ(records[1].shorthandID(), CSSPropertyMargin);
    EXPECT_TRUE(records[1].isImplicit());

    for (int i = 0; i < 100; ++i)  // past the first room of 32
        parser.addProperty(CSSPropertyWidth, px(i), false);
    EXPECT_EQ(parser.parsedPropertyCount(), 102u);
    // Of the 102 records the last 100 go and the first two stay. Rolling back five more when only
    // two are left must stop at zero, as the count is unsigned and would otherwise wrap round.
    parser.rollbackLastProperties(100);
    EXPECT_EQ(parser.parsedPropertyCount(), 2u);
    parser.rollbackLastProperties(5);
    EXPECT_EQ(parser.parsedPropertyCount(), 0u);

    parser.addProperty(CSSPropertyColor, keyword(CSSValueRed), false);
    // The mark records how many properties were there before the margin box, here one. Clearing
    // the properties has to reset it to -1, or it would point past an empty array.
    parser.startDeclarationsForMarginBox();
    EXPECT_EQ(parser.m_marginBoxMark, 1);
    parser.m_hasFontFaceOnlyValues = true;
    parser.clearProperties();
    EXPECT_EQ(parser.parsedPropertyCount(), 0u);
    EXPECT_EQ(parser.m_marginBoxMark, -1);
    EXPECT_FALSE(parser.m_hasFontFaceOnlyValues);
}

TEST_F(CSSParserTest, FontFaceOnlyListsLeaveAndTheRestKeepsItsOrder)
{
    // A record leaves only if it is one of font-style, font-weight and font-variant and its value
    // is a list. Of the five records added, the second and fourth go; font-weight stays because it
    // is a plain keyword, and font-family because of its name.
    CSSParser parser(true);
    CountedPtr<CSSValueList> all = CSSValueList::createCommaSeparated();
    all->append(keyword(CSSValueAll));
    parser.addProperty(CSSPropertyColor, keyword(CSSValueRed), false);
    parser.addProperty(CSSPropertyFontStyle, all, false);
    parser.addProperty(CSSPropertyFontWeight, keyword(CSSValueBold), false);
    parser.addProperty(CSSPropertyFontVariant, all, false);
    parser.addProperty(CSSPropertyFontFamily, all, false);  // not one of the three
    parser.deleteFontFaceOnlyValues();
    ASSERT_EQ(parser.parsedPropertyCount(), 3u);
    EXPECT_EQ(parser.parsedProperties()[0].id(), CSSPropertyColor);
    EXPECT_EQ(parser.parsedProperties()[1].id(), CSSPropertyFontWeight);
    EXPECT_EQ(parser.parsedProperties()[2].id(), CSSPropertyFontFamily);
}

TEST_F(CSSParserTest, UnresolvedPropertyWrapsTheWholeValueList)
{
    CSSParser parser(true);
    // No text is parsed here, so the value list that the grammar would have built is put in place
    // by hand.
    parser.m_valueList = std::make_unique<CSSValueTokenList>();
    CSSValueToken variable = CSSValueToken::empty();
    variable.unit = CSSPrimitiveValue::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX;
    variable.string = parserString(u"v");
    parser.m_valueList->addValue(numberToken(2));
    parser.m_valueList->addValue(variable);
    EXPECT_EQ(parser.m_valueList->variableReferenceCount(), 1u);
    // One variable reference makes the whole value unresolved, so the number 2 beside it is
    // wrapped as well and comes back in the serialised text.
    parser.addUnresolvedProperty(CSSPropertyWidth, true);
    ASSERT_EQ(parser.parsedPropertyCount(), 1u);
    const CSSProperty& record = parser.parsedProperties()[0];
    EXPECT_TRUE(record.value()->isVariableDependentValue());
    EXPECT_TRUE(record.isImportant());
    EXPECT_EQ(text(record.value()->cssText()), "2 -webkit-var(v)");
}

// Run under the leak checker: whatever still floats when the parser dies is deleted once.
TEST_F(CSSParserTest, FloatingObjectsDieWithTheParser)
{
    // Declared outside the block so that it can be examined after the parser is gone.
    std::unique_ptr<CSSSelector> kept;
    {
        CSSParser parser(true);
        CSSSelector* chained = parser.createFloatingSelector();
        // Sinking takes the second selector off the floating list before the first one owns it. If
        // it stayed on the list, both the parser and its new owner would delete it.
        chained->setTagHistory(parser.sinkFloatingSelector(parser.createFloatingSelector()));
        parser.createFloatingSelector();
        kept = parser.sinkFloatingSelector(parser.createFloatingSelector());
        // A third way to be owned: this selector no longer floats, but it sits in a vector that
        // dies with the parser.
        parser.m_reusableSelectorVector.push_back(parser.sinkFloatingSelector(parser.createFloatingSelector()));

        // f(g(1)) in a floating list, and a function nobody took.
        CSSValueTokenFunction* inner = parser.createFloatingFunction();
        inner->name = parserString(u"g(");
        inner->args = parser.sinkFloatingValueList(parser.createFloatingValueList());
        inner->args->addValue(numberToken(1));
        CSSValueTokenFunction* outer = parser.createFloatingFunction();
        outer->name = parserString(u"f(");
        outer->args = parser.sinkFloatingValueList(parser.createFloatingValueList());
        CSSValueToken innerToken = CSSValueToken::empty();
        innerToken.unit = CSSValueToken::Function;
        innerToken.function = inner;
        // Putting the token into a list passes on the function it points to, so the function must
        // stop floating at this moment. The outer list then owns g, and through it g's own
        // arguments.
        outer->args->addValue(parser.sinkFloatingValue(innerToken));
        CSSValueToken outerToken = CSSValueToken::empty();
        outerToken.unit = CSSValueToken::Function;
        outerToken.function = outer;
        // This list itself is never sunk, so the parser's death has to release the whole nest: the
        // list, then f with its arguments, then g with its own.
        parser.createFloatingValueList()->addValue(parser.sinkFloatingValue(outerToken));
        parser.createFloatingFunction();
        parser.createFloatingValueList();

        // Still afloat are the chained selector and the one nobody took, the single untaken
        // function, and two lists: the one that holds f and the empty one. Everything else was
        // sunk.
        EXPECT_EQ(parser.m_floatingSelectors.size(), 2u);
        EXPECT_EQ(parser.m_floatingFunctions.size(), 1u);
        EXPECT_EQ(parser.m_floatingValueLists.size(), 2u);
        // Left unused on purpose of the test, so that the parser also dies while holding a current
        // value list.
        parser.m_valueList = std::make_unique<CSSValueTokenList>();
    }
    ASSERT_NE(kept, nullptr);  // a sunk selector belongs to its taker
    EXPECT_EQ(kept->tagHistory(), nullptr);
}

TEST_F(CSSParserTest, FactoriesRefuseWithoutWhatTheyNeed)
{
    // Without a sheet the rule factories give null, and the two calls that return nothing must
    // cope with its absence too.
    CSSParser loose(true);
    EXPECT_EQ(loose.createCharsetRule(parserString(u"utf-8")), nullptr);
    EXPECT_EQ(loose.createImportRule(parserString(u"a.css"), loose.createMediaList()), nullptr);
    EXPECT_EQ(loose.createMediaRule(loose.createMediaList(), loose.createRuleList()), nullptr);
    loose.addNamespace(parserString(u"p"), parserString(u"urn:p"));
    loose.invalidBlockHit();

    CSSParser parser(true);
    // The sheet is set directly instead of through parseSheet, so the flags that say what may
    // still come are as the constructor left them.
    parser.m_styleSheet = sheet.get();
    EXPECT_EQ(parser.createImportRule(parserString(u"a.css"), nullptr), nullptr);
    EXPECT_EQ(parser.createMediaRule(nullptr, parser.createRuleList()), nullptr);
    EXPECT_EQ(parser.createMediaRule(parser.createMediaList(), nullptr), nullptr);
    // A charset rule does not end the time for imports: the import after it still succeeds.
    CSSRule* charset = parser.createCharsetRule(parserString(u"utf-8"));
    ASSERT_NE(charset, nullptr);
    EXPECT_TRUE(charset->isCharsetRule());
    EXPECT_NE(parser.createImportRule(parserString(u"a.css"), parser.createMediaList()), nullptr);

    // Gives the refused style rule below something to clear. Properties left behind would
    // otherwise turn up in the next rule.
    parser.addProperty(CSSPropertyColor, keyword(CSSValueRed), false);
    EXPECT_EQ(parser.createStyleRule(nullptr), nullptr);
    EXPECT_EQ(parser.parsedPropertyCount(), 0u);  // cleared even when refused
    EXPECT_FALSE(parser.m_allowImportRules);
    EXPECT_FALSE(parser.m_allowNamespaceDeclarations);
    EXPECT_FALSE(parser.m_allowVariablesRules);
    // The same call succeeded a moment ago. Even a refused style rule ends the part of the sheet
    // where imports, namespaces and variables rules may stand.
    EXPECT_EQ(parser.createImportRule(parserString(u"a.css"), parser.createMediaList()), nullptr);
    EXPECT_EQ(parser.createPageRule(nullptr), nullptr);

    parser.addNamespace(parserString(u"p"), parserString(u"urn:p"));  // no longer allowed
    EXPECT_TRUE(sheet->namespaceForPrefix(InternedString("p")).isNull());
    EXPECT_EQ(sheet->length(), 0u);  // factories append nothing to the sheet
}

TEST_F(CSSParserTest, NamespacesAndTheValidHeader)
{
    CSSParser parser(true);
    parser.m_styleSheet = sheet.get();
    // A null prefix declares the default namespace, which the parser keeps for itself; a named
    // prefix is looked up in the sheet. Either way a namespace declaration ends the imports.
    parser.addNamespace(CSSParserString { nullptr, 0 }, parserString(u"urn:d"));
    EXPECT_FALSE(parser.m_allowImportRules);
    EXPECT_EQ(parser.defaultNamespace(), InternedString("urn:d"));
    parser.addNamespace(parserString(u"p"), parserString(u"urn:p"));
    EXPECT_EQ(sheet->namespaceForPrefix(InternedString("p")), InternedString("urn:p"));

    // An invalid block spoils the sheet's header only when no valid rule came before it. With the
    // flag set the sheet keeps its valid header, and with the flag cleared the same call takes it
    // away.
    parser.m_hadSyntacticallyValidCSSRule = true;
    parser.invalidBlockHit();
    EXPECT_TRUE(sheet->hasSyntacticallyValidCSSHeader());
    parser.m_hadSyntacticallyValidCSSRule = false;
    parser.invalidBlockHit();
    EXPECT_FALSE(sheet->hasSyntacticallyValidCSSHeader());
}

TEST_F(CSSParserTest, RulesTakeTheParsedProperties)
{
    CSSParser parser(true);
    parser.m_styleSheet = sheet.get();
    parser.m_tokenizer.setLineNumber(9);
    parser.updateLastSelectorLine();
    parser.m_tokenizer.setLineNumber(11);

    std::vector<std::unique_ptr<CSSSelector>> selectors;
    selectors.push_back(std::make_unique<CSSSelector>());
    parser.addProperty(CSSPropertyColor, keyword(CSSValueRed), false);
    // The factory empties the caller's vector and the parser's property array, so both can be
    // filled again for the next rule. It returns a plain pointer, which this test goes on using
    // across later factory calls and does not release.
    CSSRule* first = parser.createStyleRule(&selectors);
    ASSERT_NE(first, nullptr);
    CSSStyleRule* style = static_cast<CSSStyleRule*>(first);
    EXPECT_EQ(style->sourceLine(), 9);
    EXPECT_TRUE(selectors.empty());
    EXPECT_EQ(style->selectorList()->size(), 1u);
    // An identifier value is serialised as its number, so red appears as 77.
    EXPECT_EQ(text(style->declaration()->cssText()), "color: 77; ");
    EXPECT_EQ(style->declaration()->parent(), first);
    EXPECT_EQ(parser.parsedPropertyCount(), 0u);

    // A second rule shares nothing with the first but the sheet.
    selectors.push_back(std::make_unique<CSSSelector>());
    parser.addProperty(CSSPropertyWidth, px(2), false);
    CSSStyleRule* second = static_cast<CSSStyleRule*>(parser.createStyleRule(&selectors));
    EXPECT_NE(second->declaration(), style->declaration());
    EXPECT_EQ(text(second->declaration()->cssText()), "width: 2px; ");
    EXPECT_EQ(second->parent(), first->parent());

    // Font-face-only lists never reach a style rule.
    CountedPtr<CSSValueList> all = CSSValueList::createCommaSeparated();
    all->append(keyword(CSSValueAll));
    parser.addProperty(CSSPropertyFontStyle, all, false);
    // With no text parsed in this test, the flag that announces such lists is set by hand. The
    // rule is still made, only with an empty declaration.
    parser.m_hasFontFaceOnlyValues = true;
    selectors.push_back(std::make_unique<CSSSelector>());
    CSSStyleRule* third = static_cast<CSSStyleRule*>(parser.createStyleRule(&selectors));
    EXPECT_EQ(third->declaration()->length(), 0u);

    // A page rule takes a single selector by unique_ptr, not a vector, and the cast further down
    // relies on it being a kind of style rule.
    auto pageSelector = std::make_unique<CSSSelector>();
    pageSelector->setForPage();
    parser.addProperty(CSSPropertyMarginTop, px(1), false);
    CSSRule* page = parser.createPageRule(std::move(pageSelector));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isPageRule());
    EXPECT_EQ(static_cast<CSSStyleRule*>(page)->declaration()->length(), 1u);

    CSSRuleList* rules = parser.createRuleList();
    // The first rule already belongs to the sheet as its parent; here it also becomes the content
    // of a media rule.
    rules->append(first);
    CSSRule* media = parser.createMediaRule(parser.createMediaList(), rules);
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(media->isMediaRule());
}

TEST_F(CSSParserTest, FontFaceWrapsTheFontLonghandsInOneElementLists)
{
    CSSParser parser(true);
    parser.m_styleSheet = sheet.get();
    // Already a list, and of two elements, so wrapping it once more would show as a length of 1 in
    // the table below.
    CountedPtr<CSSValueList> already = CSSValueList::createCommaSeparated();
    already->append(keyword(CSSValueItalic));
    already->append(keyword(CSSValueNormal));
    // Added as important, because the wrapping replaces the value and must not lose that mark.
    parser.addProperty(CSSPropertyFontStyle, keyword(CSSValueItalic), true);
    parser.addProperty(CSSPropertyFontVariant, already, false);
    parser.addProperty(CSSPropertyFontWeight, keyword(CSSValueBold), false);
    parser.addProperty(CSSPropertyFontFamily, keyword(CSSValueSerif), false);
    CSSRule* rule = parser.createFontFaceRule();
    ASSERT_NE(rule, nullptr);
    CSSMutableStyleDeclaration* declaration = static_cast<CSSFontFaceRule*>(rule)->declaration();
    ASSERT_EQ(declaration->length(), 4u);
    struct Expected {
        int id;
        bool list;
        unsigned length;
    } expected[] = {
        { CSSPropertyFontStyle, true, 1 },
        { CSSPropertyFontVariant, true, 2 },
        { CSSPropertyFontWeight, true, 1 },
        { CSSPropertyFontFamily, false, 0 },
    };
    // The records keep the order in which they were added. Font-family stays a plain keyword, so
    // its length of 0 in the table is not compared.
    for (unsigned i = 0; i < 4; ++i) {
        const CSSProperty* record = declaration->propertyAt(i);
        EXPECT_EQ(record->id(), expected[i].id);
        EXPECT_EQ(record->value()->isValueList(), expected[i].list) << i;
        if (expected[i].list) {
            const CSSValueList* list = static_cast<const CSSValueList*>(record->value());
            EXPECT_TRUE(list->isCommaSeparated());
            EXPECT_EQ(list->length(), expected[i].length) << i;
        }
    }
    EXPECT_TRUE(declaration->propertyAt(0)->isImportant());
    EXPECT_EQ(parser.parsedPropertyCount(), 0u);
}

TEST_F(CSSParserTest, LowerParserStringLowersCapitalsOnly)
{
    // The array is changed in place, so it cannot be a literal. The accented capital stays as it
    // is, and so does '[', which follows 'Z' directly in ASCII and would change if the range were
    // one too wide.
    char16_t text[] = u"AbZ\u00C9-[";
    CSSParserString string { text, 6 };
    CSSParser::lowerParserString(string);
    EXPECT_EQ(std::u16string(text), u"abz\u00C9-[");
}

TEST_F(CSSParserTest, SharedInitialValuesLiveOneCycle)
{
    initializeCSSStatics();
    // Holding a reference keeps the old value alive through the release. The comparison after the
    // second start is therefore sound, since a new object cannot get the address of one that still
    // exists.
    CountedPtr<CSSInitialValue> explicitValue = CSSParser::explicitInitialValue();
    CountedPtr<CSSInitialValue> implicitValue = CSSParser::implicitInitialValue();
    EXPECT_FALSE(explicitValue->isImplicitInitialValue());
    EXPECT_TRUE(implicitValue->isImplicitInitialValue());
    EXPECT_EQ(CSSParser::explicitInitialValue().get(), explicitValue.get());
    EXPECT_EQ(CSSParser::implicitInitialValue().get(), implicitValue.get());
    releaseCSSStatics();
    initializeCSSStatics();
    EXPECT_NE(CSSParser::explicitInitialValue().get(), explicitValue.get());
    EXPECT_NE(CSSParser::implicitInitialValue().get(), implicitValue.get());
    EXPECT_EQ(text(explicitValue->cssText()), "initial");  // still valid for its holder
    releaseCSSStatics();
    EXPECT_TRUE(CSSParser::implicitInitialValue()->isImplicitInitialValue());  // outside a cycle
}

TEST_F(CSSParserTest, CreateCSSValueMakesNothingForSomeUnits)
{
    for (int unit : { 0, static_cast<int>(CSSPrimitiveValue::CSS_DIMENSION),
                      static_cast<int>(CSSPrimitiveValue::CSS_UNICODE_RANGE) }) {
        // The token carries a proper number, so it is the unit alone that leads to no value.
        CSSValueToken token = numberToken(3);
        token.unit = unit;
        EXPECT_EQ(token.createCSSValue(), nullptr) << unit;
    }
    // An operator is a fresh value; the keyword of the same number stays a keyword.
    for (int character : { ',', '/' }) {
        CSSValueToken op = CSSValueToken::empty();
        op.unit = CSSValueToken::Operator;
        op.iValue = character;
        CountedPtr<CSSValue> value = op.createCSSValue();
        EXPECT_NE(value.get(), CSSPrimitiveValue::createIdentifier(character).get());
        EXPECT_EQ(text(CSSPrimitiveValue::createIdentifier(character)->cssText()), std::to_string(character));
    }
}

}  // namespace
