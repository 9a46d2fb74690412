/*
 * Checks CSS value objects from three sides: which creations share one object, what text a value
 * prints, and how values become parser tokens and turn back into values. Sharing is tested by
 * comparing raw pointers, printing by way of the text helpers, and tokens by reading their fields
 * or building a second value from them. The caches behind the shared objects are global state, so
 * the fixture releases them after each test, and pointer comparisons and cache sizes start afresh
 * in the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "css/CSSFunctionValue.h"
#include "css/CSSImageValue.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSStatics.h"
#include "css/CSSValueCaches.h"
#include "css/FontFamilyValue.h"
#include "css/FontValue.h"

namespace {

typedef CSSPrimitiveValue P;

// A null string becomes "(null)" while an empty one stays "", so the expectations below can tell a
// value without text from one whose text is empty.
std::string text(const String& value) {
    return value.isNull() ? "(null)" : std::string(value.latin1().data());
}

std::string text(const CSSValue& value) {
    return text(value.cssText());
}

// The length is counted up to the terminator, so the input must be terminated; u"rect(" gives 5,
// with the opening parenthesis included.
CSSParserString parserString(const char16_t* characters) {
    return { characters, static_cast<int>(std::char_traits<char16_t>::length(characters)) };
}

class CSSValueTest : public ::testing::Test {
protected:
    // Runs after the locals of a test body are destroyed, so handles declared in a test are
    // already gone when the statics are released.
    void TearDown() override { releaseCSSStatics(); }
};

// A number is shared only if both value and unit qualify: 0 and 127 give the same object twice,
// while 128, 2.5 and -1 give a new one per call.
TEST_F(CSSValueTest, NumberCacheIdentity) {
    EXPECT_EQ(P::create(0, P::CSS_PX).get(), P::create(0, P::CSS_PX).get());
    EXPECT_EQ(P::create(127, P::CSS_UNKNOWN).get(), P::create(127, P::CSS_UNKNOWN).get());
    EXPECT_EQ(P::create(127, P::CSS_PX).get(), P::create(127, P::CSS_PX).get());
    // The unit is part of the cache key. Without it 0px and 0ex would be one object, and one of
    // them would print the wrong unit.
    EXPECT_NE(P::create(0, P::CSS_PX).get(), P::create(0, P::CSS_EXS).get());
    // Both temporaries live until the comparison is done, so two separate objects cannot show the
    // same address by reuse of memory.
    EXPECT_NE(P::create(128, P::CSS_PX).get(), P::create(128, P::CSS_PX).get());
    EXPECT_NE(P::create(2.5, P::CSS_PX).get(), P::create(2.5, P::CSS_PX).get());
    EXPECT_NE(P::create(-1, P::CSS_PX).get(), P::create(-1, P::CSS_PX).get());
    EXPECT_NE(P::create(3, P::CSS_CM).get(), P::create(3, P::CSS_CM).get());  // unit type 6
    // Negative zero is neither taken from the cache nor stored in it.
    CountedPtr<P> negativeZero = P::create(-0.0, P::CSS_PX);
    // -0.0 == 0 holds in C++, so a lookup by plain comparison would return the shared 0px and lose
    // the sign, which the printed text below makes visible.
    EXPECT_NE(negativeZero.get(), P::create(0, P::CSS_PX).get());
    EXPECT_NE(negativeZero.get(), P::create(-0.0, P::CSS_PX).get());
    EXPECT_EQ(text(negativeZero->cssText()), "-0px");
    EXPECT_EQ(text(P::create(0, P::CSS_PX)->cssText()), "0px");
}

TEST_F(CSSValueTest, KeywordAndColorCacheIdentity) {
    // Keyword numbers are shared from 0 up to 474; 475 is the first one tested that gets a new
    // object on each call.
    EXPECT_EQ(P::createIdentifier(474).get(), P::createIdentifier(474).get());
    EXPECT_EQ(P::createIdentifier(0).get(), P::createIdentifier(0).get());
    EXPECT_NE(P::createIdentifier(475).get(), P::createIdentifier(475).get());
    EXPECT_EQ(P::createColor(0xFF112233).get(), P::createColor(0xFF112233).get());
    EXPECT_EQ(P::createColor(0).get(), P::createColor(0).get());
    EXPECT_EQ(P::createColor(0xFFFFFFFF).get(), P::createColor(0xFFFFFFFF).get());
    // Three different colours were requested above, but only 0xFF112233 is counted as a map entry.
    EXPECT_EQ(CSSValueCaches::colorMapSize(), 1u);  // transparent and white stay outside
}

TEST_F(CSSValueTest, TheColorPastTheLimitEmptiesTheMap) {
    CountedPtr<P> first = P::createColor(1);
    // Together with colour 1 above, this brings the map to exactly its limit without passing it.
    for (uint32_t argb = 2; argb <= CSSValueCaches::colorMapLimit; ++argb)
        P::createColor(argb);
    EXPECT_EQ(CSSValueCaches::colorMapSize(), CSSValueCaches::colorMapLimit);
    // Asking for a stored colour while the map is full is a plain hit: nothing is inserted, so
    // nothing is emptied.
    EXPECT_EQ(P::createColor(1).get(), first.get());
    // One more distinct colour clears the whole map and is then stored itself, which is why the
    // size drops to 1 and not to 0.
    CountedPtr<P> next = P::createColor(CSSValueCaches::colorMapLimit + 1);
    EXPECT_EQ(CSSValueCaches::colorMapSize(), 1u);
    // The handle in first keeps the old object alive, so the newly made colour 1 cannot land on
    // the same address and the pointers must differ.
    EXPECT_NE(P::createColor(1).get(), first.get());
    EXPECT_EQ(first->getRGBA32Value(), 1u);  // the value handed out before stays valid
    EXPECT_EQ(text(*first), "(null)");
}

// Numbers print with six significant digits and then the unit suffix, so 1234567 pixels become
// 1.23457e+06px. Types without a printed form, such as CSS_DIMENSION, give a null string and not
// an empty one.
TEST_F(CSSValueTest, PrimitiveTextByUnitType) {
    const struct {
        double number;
        P::UnitTypes unit;
        const char* expected;
    } numbers[] = {
        { 1.5, P::CSS_NUMBER, "1.5" },         { 50, P::CSS_PERCENTAGE, "50%" },
        { 1.5, P::CSS_EMS, "1.5em" },          { 2, P::CSS_EXS, "2ex" },
        { 1234567, P::CSS_PX, "1.23457e+06px" }, { 1, P::CSS_CM, "1cm" },
        { 1, P::CSS_MM, "1mm" },               { 1, P::CSS_IN, "1in" },
        { 1, P::CSS_PT, "1pt" },               { 1, P::CSS_PC, "1pc" },
        { 90, P::CSS_DEG, "90deg" },           { 1, P::CSS_RAD, "1rad" },
        { 1, P::CSS_GRAD, "1grad" },           { 1, P::CSS_MS, "1ms" },
        { 1, P::CSS_S, "1s" },                 { 1, P::CSS_HZ, "1hz" },
        { 1, P::CSS_KHZ, "1khz" },             { 1, P::CSS_TURN, "1turn" },
        { 1, P::CSS_REMS, "1rem" },            { 7, P::CSS_PARSER_INTEGER, "7" },
        { -0.25, P::CSS_PX, "-0.25px" },       { 1, P::CSS_DIMENSION, "(null)" },
        { 1, P::CSS_UNKNOWN, "(null)" },
    };
    for (const auto& c : numbers)
        EXPECT_EQ(text(*P::create(c.number, c.unit)), c.expected) << c.unit;

    // Quotes are added only where the text needs them: Arial stays bare and a b gets single
    // quotes, and the same holds for the address inside url().
    const struct {
        const char* string;
        P::UnitTypes unit;
        const char* expected;
    } strings[] = {
        { "Arial", P::CSS_STRING, "Arial" },       { "a b", P::CSS_STRING, "'a b'" },
        { "a.png", P::CSS_URI, "url(a.png)" },     { "a b.png", P::CSS_URI, "url('a b.png')" },
        { "title", P::CSS_ATTR, "attr(title)" },   { "x", P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX, "-webkit-var(x)" },
        { "fff", P::CSS_PARSER_HEXCOLOR, "(null)" }, { "foo", P::CSS_PARSER_IDENTIFIER, "(null)" },
    };
    for (const auto& c : strings)
        EXPECT_EQ(text(*P::create(String(c.string), c.unit)), c.expected) << c.unit;

    // Identifiers 4 and 287 print as words, unlike 230 below, so code that reads the printed text
    // back has to expect both forms.
    EXPECT_EQ(text(*P::createIdentifier(4)), "hidden");
    EXPECT_EQ(text(*P::createIdentifier(287)), "visible");
    EXPECT_EQ(text(*P::createIdentifier(230)), "230");  // keywords print as numbers
    EXPECT_EQ(text(*P::createColor(0xFF000000)), "(null)");
    EXPECT_EQ(text(*P::create(Rect::create())), "(null)");
    EXPECT_EQ(text(*P::createParserOperator('/')), "/");
    // A pair prints its two members with one space between them, each in its own unit.
    EXPECT_EQ(text(*P::create(Pair::create(P::create(1, P::CSS_PX), P::create(2, P::CSS_EMS)))), "1px 2em");
    EXPECT_EQ(text(*CSSInheritedValue::create()), "inherit");
    EXPECT_EQ(text(*CSSInitialValue::create(true)), "initial");
    EXPECT_EQ(text(*CSSUnicodeRangeValue::create(0x20, 0x7F)), "(null)");
    EXPECT_EQ(text(*CSSImageValue::create(String("i.png"))), "url(i.png)");
    EXPECT_EQ(text(*CSSImageValue::createNone()), "3");
}

// The character code of a comma, 44, is also a valid keyword number within the shared range. The
// operator therefore needs an object of its own: changing the type of the shared keyword would
// alter it for every other holder.
TEST_F(CSSValueTest, ParserOperatorsAreNeverTheCachedKeyword) {
    CountedPtr<P> comma = P::createParserOperator(',');
    EXPECT_NE(comma.get(), P::createIdentifier(',').get());
    EXPECT_EQ(P::createIdentifier(',')->primitiveType(), P::CSS_IDENT);
    EXPECT_EQ(comma->primitiveType(), P::CSS_PARSER_OPERATOR);
}

// A string given with a numeric unit, or a number given with a string unit, loses the requested
// type. With CSS_UNKNOWN in its place no reader can take one kind of payload for the other.
TEST_F(CSSValueTest, MismatchedPayloadsBecomeUnknown) {
    EXPECT_EQ(P::create(String("x"), P::CSS_PX)->primitiveType(), P::CSS_UNKNOWN);
    EXPECT_EQ(P::create(1.0, P::CSS_STRING)->primitiveType(), P::CSS_UNKNOWN);
    EXPECT_EQ(text(*P::create(String("x"), P::CSS_PX)), "(null)");
}

// The requested unit only decides whether the stored number is handed out; it never scales it. So
// 12px asked for in centimetres is still 12, and a string type as request or as stored type gives
// 0.
TEST_F(CSSValueTest, DoubleValueIsNeverConverted) {
    EXPECT_EQ(P::create(12, P::CSS_PX)->getDoubleValue(P::CSS_CM), 12);
    EXPECT_EQ(P::create(12, P::CSS_DIMENSION)->getDoubleValue(P::CSS_NUMBER), 12);
    EXPECT_EQ(P::create(12, P::CSS_PX)->getDoubleValue(P::CSS_STRING), 0);
    // A turn prints with its number, yet this getter does not count it among the numeric types and
    // answers 0.
    EXPECT_EQ(P::create(12, P::CSS_TURN)->getDoubleValue(P::CSS_NUMBER), 0);
    EXPECT_EQ(P::create(String("12"), P::CSS_STRING)->getDoubleValue(P::CSS_NUMBER), 0);
    EXPECT_EQ(P::createIdentifier(26)->getIdent(), 26);
    // Reading a number as a keyword gives 0 and not the number, so 26 is returned only for a real
    // identifier.
    EXPECT_EQ(P::create(26, P::CSS_NUMBER)->getIdent(), 0);
}

TEST_F(CSSValueTest, ListsJoinBySeparator) {
    CountedPtr<CSSValueList> comma = CSSValueList::createCommaSeparated();
    CountedPtr<CSSValueList> space = CSSValueList::createSpaceSeparated();
    // Both kinds of list get the same items, so the separator is the only difference between the
    // two texts. An empty list prints "" and not null.
    for (CSSValueList* list : { comma.get(), space.get() }) {
        EXPECT_EQ(text(*list), "");
        list->append(P::create(1, P::CSS_NUMBER));
        list->append(P::create(2, P::CSS_NUMBER));
    }
    EXPECT_EQ(text(*comma), "1, 2");
    EXPECT_EQ(text(*space), "1 2");
    space->prepend(P::create(0, P::CSS_PX));
    EXPECT_EQ(text(*space), "0px 1 2");
    EXPECT_EQ(space->length(), 3u);
    // The index is one past the last item; the answer is a null pointer, so callers can probe
    // without checking the length first.
    EXPECT_EQ(space->item(3), nullptr);

    // A separator is written before an item whenever the text so far is not empty. The null colour
    // leaves the text empty, so -webkit-var() follows without a comma; then comes ", 3px". The
    // second colour adds a bare ", " and the last item ", 4px", which gives the doubled comma.
    CountedPtr<CSSValueList> leadingEmpty = CSSValueList::createCommaSeparated();
    leadingEmpty->append(P::createColor(0xFF000001));  // null text: no separator after it
    leadingEmpty->append(P::create(String(""), P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX));
    leadingEmpty->append(P::create(3, P::CSS_PX));
    leadingEmpty->append(P::createColor(0xFF000002));
    leadingEmpty->append(P::create(4, P::CSS_PX));
    EXPECT_EQ(text(*leadingEmpty), "-webkit-var(), 3px, , 4px");
}

// Parts that are not set are skipped, and the others are joined by spaces in a fixed order. The
// line height is the exception: it follows the size directly, as in 12px/2, but without a size it
// brings its own space, hence the leading blank in " /2".
TEST_F(CSSValueTest, FontValueForms) {
    CountedPtr<CSSValueList> family = CSSValueList::createCommaSeparated();
    family->append(FontFamilyValue::create(String("Arial")));
    family->append(FontFamilyValue::create(String("Times New Roman")));
    const struct {
        bool style, variant, weight, size, lineHeight, family;
        const char* expected;
    } cases[] = {
        { true, true, true, true, true, true, "22 25 27 12px/2 Arial, 'Times New Roman'" },
        { false, false, false, true, true, false, "12px/2" },
        { false, false, false, false, true, false, " /2" },
        { true, false, false, false, true, true, "22 /2 Arial, 'Times New Roman'" },
        { false, false, true, false, false, true, "27 Arial, 'Times New Roman'" },
        { false, false, false, false, false, false, "" },
    };
    for (const auto& c : cases) {
        // Each case starts from a new object, so a part set for one row cannot show up in the
        // next. The family list is shared by the rows and is only read.
        CountedPtr<FontValue> font = FontValue::create();
        if (c.style)
            font->style = P::createIdentifier(22);
        if (c.variant)
            font->variant = P::createIdentifier(25);
        if (c.weight)
            font->weight = P::createIdentifier(27);
        if (c.size)
            font->size = P::create(12, P::CSS_PX);
        if (c.lineHeight)
            font->lineHeight = P::create(2, P::CSS_NUMBER);
        if (c.family)
            font->family = family;
        EXPECT_EQ(text(*font), c.expected);
        EXPECT_TRUE(font->isFontValue());
    }
}

// Bracketed groups are cut from the end as long as a space precedes them and some name remains.
// Arial [x] (y) loses both groups and a (b (c)) loses the nested one whole, while a(b) has no
// space, (x) has no name in front and Arial (x is never closed.
TEST_F(CSSValueTest, FontFamilyTrimsTrailingGroups) {
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        { "Times New Roman (Western)", "Times New Roman" },
        { "Arial [x] (y)", "Arial" },
        { "Arial (x", "Arial (x" },
        { "(x)", "(x)" },
        { " (x)", " (x)" },
        { "a (b) c", "a (b) c" },
        { "a(b)", "a(b)" },
        { "a (b (c))", "a" },
        { "ab", "ab" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(FontFamilyValue::create(String(c.name))->familyName()), c.family) << c.name;

    CountedPtr<FontFamilyValue> family = FontFamilyValue::create(String("Times"));
    const char16_t word[] = u"New";
    // The count excludes the terminator. The method puts the space in itself, so Times and New
    // become Times New, and that space is what brings the quotes into the printed text.
    family->appendSpaceSeparated(word, 3);
    EXPECT_EQ(text(*family), "'Times New'");
    EXPECT_EQ(family->primitiveType(), P::CSS_STRING);
}

TEST_F(CSSValueTest, FontFaceSrcAndVariableValues) {
    CountedPtr<CSSFontFaceSrcValue> url = CSSFontFaceSrcValue::create(String("f.ttf"), false);
    EXPECT_EQ(text(*url), "url(f.ttf)");
    url->setFormat(String("truetype"));
    EXPECT_EQ(text(*url), "url(f.ttf) format(truetype)");
    // The second argument selects the local form: the same kind of string is then printed in
    // local() and not in url().
    EXPECT_EQ(text(*CSSFontFaceSrcValue::create(String("Arial"), true)), "local(Arial)");
    // A missing list is accepted and prints as an empty string, not as a null one.
    EXPECT_EQ(text(*CSSVariableDependentValue::create(nullptr)), "");
    CountedPtr<CSSValueList> list = CSSValueList::createSpaceSeparated();
    list->append(P::create(1, P::CSS_PX));
    EXPECT_EQ(text(*CSSVariableDependentValue::create(list)), "1px");
}

TEST_F(CSSValueTest, ParserValueByUnitType) {
    CountedPtr<P> px = P::create(2.5, P::CSS_PX);
    OwnedCSSValueToken token = px->parserValue();
    EXPECT_EQ(token.get().unit, P::CSS_PX);
    EXPECT_EQ(token.get().fValue, 2.5);
    EXPECT_FALSE(token.get().isInt);

    CountedPtr<P> integer = P::create(7, P::CSS_PARSER_INTEGER);
    // The integer type exists only on the value: in the token it becomes CSS_NUMBER with isInt
    // set, and 7 is still carried in fValue.
    OwnedCSSValueToken integerToken = integer->parserValue();
    EXPECT_EQ(integerToken.get().unit, P::CSS_NUMBER);
    EXPECT_TRUE(integerToken.get().isInt);
    EXPECT_EQ(integerToken.get().fValue, 7);

    for (P::UnitTypes unit : { P::CSS_STRING, P::CSS_URI, P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX,
                               P::CSS_PARSER_HEXCOLOR, P::CSS_PARSER_IDENTIFIER }) {
        // Declared before the token on purpose of lifetime: the token points at the characters of
        // this string without copying them, so the value has to be destroyed last.
        CountedPtr<P> value = P::create(String("abc"), unit);
        OwnedCSSValueToken stringToken = value->parserValue();
        // Only the parser identifier changes its type on the way into a token; the other four
        // string types keep theirs.
        EXPECT_EQ(stringToken.get().unit, unit == P::CSS_PARSER_IDENTIFIER ? int(P::CSS_IDENT) : int(unit));
        EXPECT_EQ(stringToken.get().string.length, 3);
        EXPECT_EQ(stringToken.get().string.characters, value->getStringValue().characters());
    }

    // The handle to the value is gone after this statement. The token can still be read because an
    // operator travels as a character code in iValue and not as a pointer.
    OwnedCSSValueToken op = P::createParserOperator(',')->parserValue();
    EXPECT_EQ(op.get().unit, CSSValueToken::Operator);
    EXPECT_EQ(op.get().iValue, ',');

    // These types have no token form of their own and fall back to an identifier with id 0 and no
    // string. Even keyword 26 loses its number here, so this path cannot carry keywords.
    for (CountedPtr<P> other : { P::createIdentifier(26), P::createColor(0xFF000001),
                                 P::create(String("t"), P::CSS_ATTR), P::create(1, P::CSS_UNKNOWN) }) {
        OwnedCSSValueToken t = other->parserValue();
        EXPECT_EQ(t.get().unit, P::CSS_IDENT);
        EXPECT_EQ(t.get().id, 0);
        EXPECT_EQ(t.get().string.length, 0);
    }
    OwnedCSSValueToken base = CSSInheritedValue::create()->parserValue();
    EXPECT_EQ(base.get().unit, 0);
}

// Builds the tokens by hand, from the inside out, because a function token takes over a finished
// argument list. Every token starts from empty(), so fields that are not set have known values.
TEST_F(CSSValueTest, TokensMakeValuesAndFunctionsRoundTrip) {
    // rect(1px, -webkit-gradient(2)) as the grammar would hand it over.
    const char16_t* rectName = u"rect(";
    const char16_t* innerName = u"-webkit-gradient(";
    CSSValueToken two = CSSValueToken::empty();
    two.unit = P::CSS_NUMBER;
    two.isInt = true;
    two.fValue = 2;
    auto innerArgs = std::make_unique<CSSValueTokenList>();
    innerArgs->addValue(two);
    CSSValueToken inner = CSSValueToken::empty();
    inner.unit = CSSValueToken::Function;
    inner.function = new CSSValueTokenFunction{ parserString(innerName), std::move(innerArgs) };

    CSSValueToken px = CSSValueToken::empty();
    px.unit = P::CSS_PX;
    px.fValue = 1;
    CSSValueToken comma = CSSValueToken::empty();
    comma.unit = CSSValueToken::Operator;
    comma.iValue = ',';
    CSSValueToken dimension = CSSValueToken::empty();
    dimension.unit = P::CSS_DIMENSION;
    CSSValueToken variable = CSSValueToken::empty();
    variable.unit = P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX;
    variable.string = parserString(u"v");

    CSSValueTokenFunction outer{ parserString(rectName), std::make_unique<CSSValueTokenList>() };
    for (const CSSValueToken& token : { px, comma, dimension, inner, variable })
        outer.args->addValue(token);
    // Only direct entries of the outer list are at issue here: of its five tokens, the last one is
    // the variable reference.
    EXPECT_EQ(outer.args->variableReferenceCount(), 1u);
    EXPECT_TRUE(outer.args->valueAt(4)->isVariable());

    CountedPtr<CSSFunctionValue> function = CSSFunctionValue::create(outer);
    // Function names carry their opening parenthesis, so printing adds just the closing one. The
    // comma is an argument like the others and is joined by spaces, which explains the blank in
    // front of it; five tokens minus the dimension leave four arguments.
    EXPECT_EQ(text(*function), "rect(1px , -webkit-gradient(2) -webkit-var(v))");  // the dimension is dropped
    ASSERT_NE(function->arguments(), nullptr);
    EXPECT_EQ(function->arguments()->length(), 4u);

    OwnedCSSValueToken again = function->parserValue();
    ASSERT_EQ(again.get().unit, CSSValueToken::Function);
    // The copy is a new object, so the round trip is judged by its text and not by pointer.
    CountedPtr<CSSFunctionValue> copy = CSSFunctionValue::create(*again.get().function);
    EXPECT_EQ(text(*copy), text(*function));

    // A function without an argument list is valid input and prints as f(), so the list pointer
    // has to be checked before use.
    CSSValueTokenFunction bare{ parserString(u"f("), nullptr };
    EXPECT_EQ(text(*CSSFunctionValue::create(bare)), "f()");
    EXPECT_EQ(CSSValueList::createSpaceSeparated()->createParserValueList(), nullptr);

    CSSValueToken keyword = CSSValueToken::empty();
    keyword.id = 4;
    keyword.unit = P::CSS_IDENT;
    // Keyword tokens go through the shared cache, hence the same pointer and not just an equal
    // value.
    EXPECT_EQ(keyword.createCSSValue().get(), P::createIdentifier(4).get());
    CSSValueToken quirk = CSSValueToken::empty();
    // The quirk unit exists only in tokens. The value becomes an ordinary em length with a flag,
    // so the text 3em does not reveal the quirk.
    quirk.unit = CSSValueToken::QuirkyEms;
    quirk.fValue = 3;
    CountedPtr<CSSValue> quirkValue = quirk.createCSSValue();
    EXPECT_TRUE(static_cast<P*>(quirkValue.get())->isQuirkValue());
    EXPECT_EQ(text(*quirkValue), "3em");
}

TEST_F(CSSValueTest, TwoLibraryCyclesShareNothing) {
    // Declared outside the loop to keep the objects of the first cycle alive during the second. If
    // they were freed, new objects could reuse their addresses and the inequality checks would
    // mean nothing.
    CountedPtr<P> firstZero;
    CountedPtr<P> firstKeyword;
    CountedPtr<P> firstColor;
    for (int cycle = 0; cycle < 2; ++cycle) {
        initializeCSSStatics();
        CountedPtr<P> zero = P::create(0, P::CSS_PX);
        CountedPtr<P> keyword = P::createIdentifier(3);
        CountedPtr<P> color = P::createColor(0xFF123456);
        EXPECT_EQ(text(*P::create(String("t"), P::CSS_ATTR)), "attr(t)");
        EXPECT_EQ(zero.get(), P::create(0, P::CSS_PX).get());
        if (cycle == 1) {
            EXPECT_NE(zero.get(), firstZero.get());
            EXPECT_NE(keyword.get(), firstKeyword.get());
            EXPECT_NE(color.get(), firstColor.get());
            EXPECT_EQ(text(*firstZero), "0px");  // still valid for its holder
        }
        firstZero = zero;
        firstKeyword = keyword;
        firstColor = color;
        // Releasing happens while handles are still held, so the caches may drop only their own
        // references. After the second cycle TearDown releases once more, so a repeated release
        // has to be harmless.
        releaseCSSStatics();
    }
}

}  // namespace
