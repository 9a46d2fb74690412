// Special parsers of the small rules; the colour, font, fill and content parsers have files
// of their own.
#include "css/CSSSpecialValueParsers.h"

#include "css/CSSImageValue.h"
#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueParserSupport.h"

namespace {

typedef CSSPrimitiveValue P;

// Inside a shorthand the list also holds tokens meant for other longhands, so its size says
// nothing about this property and one value is assumed.
unsigned valueCount(const CSSParser& parser) {
    return parser.inShorthand() ? 1 : parser.m_valueList->size();
}

// The first longhand parses the value or values; with one value the second longhand gets the
// first one's value too. Inside the scope of the rule's property.
bool parseMirroredLonghands(CSSParser& parser, const CSSValueRule& rule, bool important, unsigned maximumValues) {
    // Counted before the scope below opens, so the count reflects the state the caller left.
    unsigned num = valueCount(parser);
    if (num < 1 || num > maximumValues || rule.longhandCount != 2)
        return false;
    ShorthandScope scope(parser, rule.property);
    // A parse can succeed without adding a property. The count before it exposes that case, in
    // which last() further down would give the value of some earlier property.
    unsigned before = parser.parsedPropertyCount();
    if (!parser.parseValue(rule.longhands()[0], important) || parser.parsedPropertyCount() == before)
        return false;
    // The first parse has moved the list on, so this one reads the second token: "2px 4px" gives
    // 2px to the first longhand and 4px to the second.
    if (num == 2)
        return parser.parseValue(rule.longhands()[1], important);
    // The second longhand receives the same value object; nothing is parsed again.
    parser.addProperty(rule.longhands()[1], parser.m_parsedProperties.last().value(), important);
    return true;
}

}  // namespace

bool parseShorthandProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return parser.parseShorthand(rule.property, rule.longhands(), rule.longhandCount, important);
}

// The count is checked here because parse4Values receives the longhands without their number.
bool parseFourValuesProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return rule.longhandCount == 4 && parser.parse4Values(rule.property, rule.longhands(), important);
}

bool parseBorderSpacingProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return parseMirroredLonghands(parser, rule, important, 2);
}

bool parseOverflowProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    // With a maximum of one, both longhands end up with the same value; two tokens outside a
    // shorthand are refused.
    return parseMirroredLonghands(parser, rule, important, 1);
}

// Stores one or two radii as a single pair: "4px" becomes (4px, 4px) and "4px 8px" becomes (4px,
// 8px).
bool parseCornerRadiusProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    unsigned num = valueCount(parser);
    if (num != 1 && num != 2)
        return false;
    CountedPtr<CSSPrimitiveValue> radii[2];
    for (unsigned i = 0; i < num; ++i) {
        CSSValueToken* value = parser.m_valueList->current();
        radii[i] = value ? ruleValueOf(parser, rule, *value) : nullptr;
        // Nothing has been added yet, so a bad second radius leaves no half-set property behind.
        if (!radii[i])
            return false;
        parser.m_valueList->next();
    }
    if (!radii[1])
        radii[1] = radii[0];
    // Outside a shorthand the loop has used the whole list, as num is its size, so no test for
    // leftover tokens is needed.
    parser.addProperty(rule.property, P::create(Pair::create(radii[0], radii[1])), important);
    return true;
}

// Reads any number of images, each followed by a comma, and then one keyword. For "url(a.png) 4 4,
// pointer" the loop passes the URL, both numbers and the comma, and the stored list holds just
// pointer.
bool parseCursorProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueTokenList& list = *parser.m_valueList;
    CSSValueToken* value = list.current();
    CountedPtr<CSSValueList> cursors;
    while (value && value->unit == P::CSS_URI) {
        // The image and its hot spot are passed over; only the keyword after them is kept.
        if (!cursors)
            cursors = CSSValueList::createCommaSeparated();
        value = list.next();
        while (value && value->unit == P::CSS_NUMBER)
            value = list.next();
        // Anything but a comma after an image is refused. An image at the very end fails here in
        // strict mode and after the loop otherwise, so a token must follow in both modes.
        if ((parser.m_strict && !value) || (value && !isOperatorToken(value, ',')))
            return false;
        value = value ? list.next() : nullptr;
    }
    if (cursors && !value)
        return false;
    int id = value ? value->id : 0;
    // Mapped before the rule is asked, so outside strict mode "hand" is judged and stored as
    // "pointer".
    if (!parser.m_strict && id == CSSValueHand)
        id = CSSValuePointer;
    bool accepted = id && rule.acceptsKeyword(id, parser.m_strict);
    // After images a keyword the rule does not accept is dropped and the list is still added;
    // without images the same keyword makes the whole value fail.
    if (cursors) {
        if (accepted)
            cursors->append(P::createIdentifier(id));
        list.next();
        return addParsedValue(parser, rule.property, cursors, important);
    }
    if (!accepted)
        return false;
    list.next();
    return addParsedValue(parser, rule.property, P::createIdentifier(id), important);
}

// Takes "none" by itself or a run of line keywords up to the end of the list. Blink is tolerated
// but not stored: "underline blink" keeps underline, while "blink" alone leaves the list empty and
// is refused.
bool parseTextDecorationProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueTokenList& list = *parser.m_valueList;
    CSSValueToken* value = list.current();
    if (value->id == CSSValueNone) {
        list.next();
        return addParsedValue(parser, rule.property, P::createIdentifier(CSSValueNone), important);
    }
    CountedPtr<CSSValueList> lines = CSSValueList::createSpaceSeparated();
    for (; value; value = list.next()) {
        if (value->id == CSSValueUnderline || value->id == CSSValueOverline || value->id == CSSValueLineThrough)
            lines->append(P::createIdentifier(value->id));
        else if (value->id != CSSValueBlink)
            return false;
    }
    if (!lines->length())
        return false;
    return addParsedValue(parser, rule.property, lines, important);
}

bool parseColumnSpanProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    CountedPtr<CSSPrimitiveValue> span = ruleValueOf(parser, rule, *value);
    // A token with id 0 is not a keyword, and the only number allowed is 1: "2" is refused even if
    // the rule's own check lets it through.
    if (!span || (!value->id && value->fValue != 1))
        return false;
    parser.m_valueList->next();
    return addParsedValue(parser, rule.property, span, important);
}

bool parseLineClampProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    CountedPtr<CSSPrimitiveValue> lines = ruleValueOf(parser, rule, *value);
    // Zero is refused just for plain numbers; a value in another unit is left to the rule's check.
    if (!lines || (value->unit == P::CSS_NUMBER && value->fValue == 0))
        return false;
    parser.m_valueList->next();
    return addParsedValue(parser, rule.property, lines, important);
}

bool parsePerspectiveProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    CountedPtr<CSSPrimitiveValue> depth = ruleValueOf(parser, rule, *value);
    if (!depth)
        return false;
    parser.m_valueList->next();
    if (value->id)
        return addParsedValue(parser, rule.property, depth, important);
    // A depth is taken at once: what follows it is not looked at.
    parser.addProperty(rule.property, depth, important);
    return true;
}

bool parseListStyleImageProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    // "none" becomes an image value too, not an identifier, so readers find one kind of object.
    // The explicit conversion gives both arms of the conditional the same type.
    CountedPtr<CSSPrimitiveValue> image = value->id == CSSValueNone ? CountedPtr<CSSPrimitiveValue>(CSSImageValue::createNone()) : imageValueOf(parser, *value);
    if (!image)
        return false;
    parser.m_valueList->next();
    return addParsedValue(parser, rule.property, image, important);
}

bool parseClipProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    CSSValueToken* value = parser.m_valueList->current();
    // A function token can only be a shape here; keywords and the rest go through the rule's
    // ordinary check.
    if (value->unit == CSSValueToken::Function)
        return parser.parseShape(rule.property, important);
    return addRuleValue(parser, rule, important);
}

bool parseContentProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return parser.parseContent(rule.property, important);
}

bool parsePageProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return parser.parsePage(rule.property, important);
}

bool parseSizeProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    return parser.parseSize(rule.property, important);
}

bool parseSrcProperty(CSSParser& parser, const CSSValueRule&, bool) {
    return parser.parseFontFaceSrc();
}

bool parseUnicodeRangeProperty(CSSParser& parser, const CSSValueRule&, bool) {
    return parser.parseFontFaceUnicodeRange();
}
