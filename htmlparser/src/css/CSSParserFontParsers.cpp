// Fonts: the font shorthand, family lists, and the style, variant and weight lists that
// "@font-face" allows.
#include "css/CSSParser.h"

#include "css/CSSNames.h"
#include "css/CSSSpecialValueParsers.h"
#include "css/CSSValueParserSupport.h"
#include "css/FontFamilyValue.h"
#include "css/FontValue.h"

namespace {

typedef CSSPrimitiveValue P;

// The range test holds only while the generic family keywords are numbered without gaps, from
// CSSValueSerif to CSSValueWebkitBody.
bool isGenericFamily(int id) {
    return id >= CSSValueSerif && id <= CSSValueWebkitBody;
}

// The weight keyword ("100" .. "900") of a number, or 0 when it is none of them.
int weightKeywordOf(double number) {
    // The negated form also turns away NaN, which fails both comparisons, before the cast to int.
    if (!(number >= 100 && number <= 900))
        return 0;
    int hundreds = static_cast<int>(number / 100);
    // 700 gives hundreds 7 and so CSSValue100 + 6; 450 gives 4, and since 400 differs from 450 the
    // result is 0. The sum relies on the nine weight keywords being numbered in sequence.
    return hundreds * 100 == number ? CSSValue100 + hundreds - 1 : 0;
}

// Sets a member of the font once; a second setting refuses the font.
bool setOnce(CountedPtr<CSSPrimitiveValue>& member, int id) {
    if (member)
        return false;
    member = P::createIdentifier(id);
    return true;
}

}  // namespace

// Reads the list strictly forward: leading words, size, optional line height, then parseFontFamily
// for the rest. The font stays local until the last step, so a refusal adds no property.
bool CSSParser::parseFont(bool important) {
    CountedPtr<FontValue> font = FontValue::create();
    CSSValueTokenList& list = *m_valueList;
    CSSValueToken* value = list.current();
    // Style, variant and weight, in any order.
    for (; value; value = list.next()) {
        int id = value->id;
        // A number counts as a weight only while none is set and it is one of the nine; otherwise
        // the loop stops and the same token is tried as the size. Asking validUnit for FInteger
        // alone leaves the token's unit unchanged for that second test.
        bool set = true;
        // Normal could belong to any of the three members, so it fills none of them, and "normal
        // bold" still sets the weight.
        if (id == CSSValueNormal)
            continue;
        if (id == CSSValueItalic || id == CSSValueOblique)
            set = setOnce(font->style, id);
        else if (id == CSSValueSmallCaps)
            set = setOnce(font->variant, id);
        else if (id == CSSValueBold || id == CSSValueBolder || id == CSSValueLighter)
            set = setOnce(font->weight, id);
        else if (!id && !font->weight && validUnit(value, FInteger | FNonNeg, true) && weightKeywordOf(value->fValue))
            font->weight = P::createIdentifier(weightKeywordOf(value->fValue));
        else
            break;
        if (!set)
            return false;
    }
    // Must follow the loop, which takes a filled member to mean that the value was already given.
    for (CountedPtr<CSSPrimitiveValue>* member : {&font->style, &font->variant, &font->weight}) {
        if (!*member)
            *member = P::createIdentifier(CSSValueNormal);
    }
    if (!value)
        return false;
    if (value->id >= CSSValueXxSmall && value->id <= CSSValueLarger)
        font->size = P::createIdentifier(value->id);
    else if (!value->id && validUnit(value, FLength | FPercent | FNonNeg, m_strict))
        font->size = numberValueOf(*value);
    // The family is required, so a size with nothing after it is refused.
    if (!font->size || !(value = list.next()))
        return false;
    if (isOperatorToken(value, '/')) {
        if (!(value = list.next()))
            return false;
        if (value->id == CSSValueNormal) {
            // An explicit normal line height is the default below.
        } else if (!value->id && validUnit(value, FNumber | FLength | FPercent | FNonNeg, m_strict)) {
            // FNumber is among the flags, so the 1.5 in "12px/1.5" stays a plain number and is not
            // turned into pixels.
            font->lineHeight = numberValueOf(*value);
        } else {
            return false;
        }
        if (!list.next())
            return false;
    }
    if (!font->lineHeight)
        font->lineHeight = P::createIdentifier(CSSValueNormal);
    font->family = parseFontFamily();
    // A leftover token means the family list stopped early, as it does at the 12px of a trailing
    // "Arial 12px".
    if (list.current() || !font->family)
        return false;
    addProperty(CSSPropertyFont, font, important);
    return true;
}

// Looks one token ahead to decide whether a word ends a family or starts a longer one. "Times New
// Roman, serif" opens a family at Times, joins the next two words to it, drops it at the comma,
// and then stores serif as a keyword. Returns null when no family was read.
CountedPtr<CSSValueList> CSSParser::parseFontFamily() {
    CountedPtr<CSSValueList> families = CSSValueList::createCommaSeparated();
    CSSValueTokenList& list = *m_valueList;
    CSSValueToken* value = list.current();
    FontFamilyValue* building = nullptr;  // the unquoted family that later words join
    while (value) {
        CSSValueToken* next = list.valueAt(list.currentIndex() + 1);
        bool nextBreaks = !next || isOperatorToken(next, ',');
        bool nextContinues = next && (isGenericFamily(next->id) || next->unit == P::CSS_STRING || next->unit == P::CSS_IDENT);
        if (isGenericFamily(value->id)) {
            if (building) {
                building->appendSpaceSeparated(value->string.characters, value->string.length);
            } else if (nextBreaks || !nextContinues) {
                // A generic word is a keyword only when it stands alone; followed by another word
                // it begins an ordinary family name instead.
                families->append(P::createIdentifier(value->id));
            } else {
                CountedPtr<FontFamilyValue> family = FontFamilyValue::create(value->string.toString());
                // The raw pointer stays valid because the list appended to next holds a reference.
                building = family.get();
                families->append(family);
            }
        } else if (value->unit == P::CSS_STRING) {
            families->append(FontFamilyValue::create(value->string.toString()));
            // A quoted name is complete, so a later word must not be joined to it.
            building = nullptr;
        } else if (value->unit == P::CSS_IDENT) {
            if (building) {
                building->appendSpaceSeparated(value->string.characters, value->string.length);
            } else {
                CountedPtr<FontFamilyValue> family = FontFamilyValue::create(value->string.toString());
                building = nextContinues ? family.get() : nullptr;
                families->append(family);
            }
        } else {
            // The token is left current, which lets parseFont notice that it was not used.
            break;
        }
        if (!next) {
            // Steps past the last token so that current() becomes null, the sign of a fully read
            // list.
            list.next();
            break;
        }
        if (nextBreaks) {
            // The first step lands on the comma, the second on the token after it.
            list.next();
            value = list.next();
            building = nullptr;
        } else if (nextContinues) {
            value = list.next();
        } else {
            list.next();
            break;
        }
    }
    return families->length() ? families : nullptr;
}

// The current token must exist; parseValue checks that before it calls a rule's special function.
bool parseFontProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    if (value->id && rule.acceptsKeyword(value->id, parser.m_strict))
        return addRuleValue(parser, rule, important);
    return parser.parseFont(important);
}

bool parseFontFamilyProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return addParsedValue(parser, rule.property, parser.parseFontFamily(), important);
}

// Font style, variant or weight: one value, or (as "@font-face" allows) a comma-separated list,
// which marks the parse as holding font-face-only values.
bool parseFontFaceListProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueTokenList& list = *parser.m_valueList;
    CountedPtr<CSSValueList> values;
    // With one token no list is made, so an ordinary declaration stores a plain value.
    if (list.size() > 1)
        values = CSSValueList::createCommaSeparated();
    bool added = false;
    bool read = readCommaSeparated(list, [&](CSSValueToken& value) {
        CountedPtr<CSSPrimitiveValue> parsed;
        // Reached only for a sole "all", which is put in a list of one so that it too counts as a
        // font-face-only value.
        if (value.id == CSSValueAll && !values) {
            values = CSSValueList::createCommaSeparated();
            parsed = P::createIdentifier(CSSValueAll);
        } else if (value.id && rule.acceptsKeyword(value.id, parser.m_strict)) {
            parsed = P::createIdentifier(value.id);
        } else if (!value.id && rule.property == CSSPropertyFontWeight && CSSParser::validUnit(&value, FInteger | FNonNeg, false)
                   && weightKeywordOf(value.fValue)) {
            parsed = P::createIdentifier(weightKeywordOf(value.fValue));
        } else {
            return ListStep::Refuse;
        }
        if (values) {
            values->append(parsed);
            return ListStep::Next;
        }
        parser.addProperty(rule.property, parsed, important);
        added = true;
        return ListStep::Done;
    });
    if (!read)
        return false;
    // The single plain value was already stored inside the callback, so the font-face flag stays
    // unset.
    if (added)
        return true;
    if (!values || !values->length())
        return false;
    parser.m_hasFontFaceOnlyValues = true;
    parser.addProperty(rule.property, values, important);
    return true;
}
