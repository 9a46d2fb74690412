// Generated content, font-face sources and unicode ranges, the clip rectangle, the page size
// and the page name.
#include "css/CSSParser.h"

#include "css/CSSImageValue.h"
#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValueParserSupport.h"
#include "platform/ASCIICType.h"

namespace {

// Parses values for generated content, font-face sources and unicode ranges, clip shapes, page
// sizes and page names. The methods read tokens from the shared m_valueList, build a value or a
// list, and hand it to addProperty once the checks have passed, so a refused declaration adds
// nothing. The font-face methods take their importance from m_important, while the others receive
// it as an argument. Helpers ahead of them decode range text and pick out a function's sole
// argument.
typedef CSSPrimitiveValue P;

bool isHexDigit(Utf16Unit c) {
    // Relies on asciiDigitValue giving 16 or more for a character that is no hexadecimal digit.
    return asciiDigitValue(c) < 16;
}

// "u+" then hexadecimal digits, optionally with "?" marks or "-" and an end; false for any
// other text.
bool readUnicodeRange(const CSSParserString& text, unsigned& from, unsigned& to) {
    unsigned length = text.length > 0 ? static_cast<unsigned>(text.length) : 0;
    const Utf16Unit* characters = text.characters;
    // Starts after the two-character prefix without checking it; the caller has already tested for
    // a unicode range token.
    unsigned position = 2;
    from = 0;
    for (; position < length && isHexDigit(characters[position]); ++position)
        from = from * 16 + static_cast<unsigned>(asciiDigitValue(characters[position]));
    if (position >= length) {
        to = from;
        return true;
    }
    if (characters[position] == '?') {
        unsigned span = 1;
        for (; position < length && characters[position] == '?'; ++position) {
            from *= 16;
            span *= 16;
        }
        to = from + span - 1;
        // Nothing may follow the marks, so a mark and an explicit end cannot be combined.
        return position == length;
    }
    // At least one character must follow the hyphen. If it is no hexadecimal digit, the loop below
    // stops on it and the final length test fails.
    if (characters[position] != '-' || position + 1 >= length)
        return false;
    to = 0;
    for (++position; position < length && isHexDigit(characters[position]); ++position)
        to = to * 16 + static_cast<unsigned>(asciiDigitValue(characters[position]));
    return position == length;
}

bool isStringOrIdentifier(const CSSValueToken* value) {
    return value && (value->unit == P::CSS_STRING || value->unit == P::CSS_IDENT);
}

// The single argument of a function term, or null.
CSSValueToken* onlyArgument(const CSSValueToken* function) {
    // Needs a function token, as function->function is read unchecked; a missing argument list is
    // allowed and gives null.
    CSSValueTokenList* args = function->function->args.get();
    return args && args->size() == 1 ? args->valueAt(0) : nullptr;
}

}  // namespace

bool CSSParser::parseContent(int propertyID, bool important) {
    CountedPtr<CSSValueList> contents = CSSValueList::createCommaSeparated();
    CSSValueTokenList& list = *m_valueList;
    for (CSSValueToken* value = list.current(); value; value = list.next()) {
        CountedPtr<CSSPrimitiveValue> item;
        if (value->unit == P::CSS_URI)
            item = imageValueOf(*this, *value);
        else if (value->unit == P::CSS_STRING)
            item = P::create(value->string.toString(), P::CSS_STRING);
        else if (value->unit == CSSValueToken::Function && !value->function->args)
            return false;
        if (!item)
            break;
        contents->append(item);
    }
    if (!contents->length())
        return false;
    addProperty(propertyID, contents, important);
    list.next();
    return true;
}

bool CSSParser::parseFontFaceSrc() {
    CountedPtr<CSSValueList> sources = CSSValueList::createCommaSeparated();
    CSSValueTokenList& list = *m_valueList;
    bool expectComma = false;
    // The loop header does not advance; every branch that carries on sets value from list.next(),
    // and a null ends the loop.
    for (CSSValueToken* value = list.current(); value;) {
        if (expectComma) {
            if (!isOperatorToken(value, ','))
                return false;
            expectComma = false;
            value = list.next();
            continue;
        }
        CountedPtr<CSSFontFaceSrcValue> source;
        // completeURL needs a style sheet, so without one a url token falls through to the refusal
        // below.
        if (value->unit == P::CSS_URI && m_styleSheet) {
            source = CSSFontFaceSrcValue::create(m_styleSheet->completeURL(value->string.toString()).string(), false);
            value = list.next();
            CSSValueToken* format = value && isFunctionNamed(value, "format(") ? onlyArgument(value) : nullptr;
            // A format() without exactly one string or identifier is left in the list. The next
            // pass then expects a comma, finds the function instead and refuses the declaration.
            if (isStringOrIdentifier(format)) {
                source->setFormat(format->string.toString());
                value = list.next();
            }
        } else if (isFunctionNamed(value, "local(") && isStringOrIdentifier(onlyArgument(value))) {
            // The true flag marks a local font, whose name is kept as written, whereas a url is
            // completed against the style sheet.
            source = CSSFontFaceSrcValue::create(onlyArgument(value)->string.toString(), true);
            value = list.next();
        } else {
            return false;
        }
        sources->append(source);
        expectComma = true;
    }
    if (!sources->length())
        return false;
    addProperty(CSSPropertySrc, sources, m_important);
    return true;
}

bool CSSParser::parseFontFaceUnicodeRange() {
    CountedPtr<CSSValueList> ranges = CSSValueList::createCommaSeparated();
    bool read = readCommaSeparated(*m_valueList, [&](const CSSValueToken& value) {
        unsigned from, to;
        if (value.unit != P::CSS_UNICODE_RANGE || !readUnicodeRange(value.string, from, to))
            return ListStep::Refuse;
        // A reversed range such as u+20-10 is dropped without refusing its neighbours; the
        // declaration fails later if no range is left.
        if (from <= to)
            ranges->append(CSSUnicodeRangeValue::create(from, to));
        return ListStep::Next;
    });
    if (!read || !ranges->length())
        return false;
    addProperty(CSSPropertyUnicodeRange, ranges, m_important);
    return true;
}

bool CSSParser::parseShape(int propertyID, bool important) {
    CSSValueToken* function = m_valueList->current();
    CSSValueTokenList* args = isFunctionNamed(function, "rect(") ? function->function->args.get() : nullptr;
    // Four arguments means the sides stand without commas; seven means four sides and three
    // commas. Other counts are refused.
    if (!args || (args->size() != 4 && args->size() != 7))
        return false;
    bool commas = args->size() == 7;
    CountedPtr<Rect> rect = Rect::create();
    for (unsigned side = 0; side < 4; ++side) {
        // With commas, sides 0 to 3 sit at indexes 0, 2, 4 and 6, and the comma before side 2 is
        // at index 3.
        unsigned index = commas ? 2 * side : side;
        if (commas && side && !isOperatorToken(args->valueAt(index - 1), ','))
            return false;
        CSSValueToken* value = args->valueAt(index);
        CountedPtr<CSSPrimitiveValue> length;
        // A keyword other than auto has a non-zero id and so is refused before its unit is looked
        // at.
        if (value->id == CSSValueAuto)
            length = P::createIdentifier(CSSValueAuto);
        else if (!value->id && validUnit(value, FLength, m_strict))
            length = numberValueOf(*value);
        else
            return false;
        switch (side) {
        case 0: rect->setTop(length); break;
        case 1: rect->setRight(length); break;
        case 2: rect->setBottom(length); break;
        default: rect->setLeft(length); break;
        }
    }
    addProperty(propertyID, P::create(rect), important);
    m_valueList->next();
    return true;
}

bool CSSParser::parseSize(int propertyID, bool important) {
    enum Kind { None, Auto, Orientation, PageSize, Length };
    CountedPtr<CSSValueList> sizes = CSSValueList::createSpaceSeparated();
    CSSValueTokenList& list = *m_valueList;
    Kind previous = None;
    for (CSSValueToken* value = list.current(); value; value = list.next()) {
        // Tested before the token is read, so a third value is refused whatever it is.
        if (sizes->length() == 2)
            return false;
        Kind kind;
        switch (value->id) {
        case CSSValueAuto:
            kind = Auto;
            break;
        case CSSValueLandscape:
        case CSSValuePortrait:
            kind = Orientation;
            break;
        case CSSValueA3:
        case CSSValueA4:
        case CSSValueA5:
        case CSSValueB4:
        case CSSValueB5:
        case CSSValueLedger:
        case CSSValueLegal:
        case CSSValueLetter:
            kind = PageSize;
            break;
        default:
            // None doubles as the kind of an unusable token, which the switch below never accepts.
            kind = !value->id && validUnit(value, FLength | FNonNeg, m_strict) ? Length : None;
            break;
        }
        bool accepted = false;
        // previous holds the kind of the value before. No case accepts Auto as previous, so
        // nothing may follow auto; a page size pairs with an orientation in either order, and a
        // length pairs with another length.
        switch (kind) {
        case Auto: accepted = previous == None; break;
        case Orientation: accepted = previous == None || previous == PageSize; break;
        case PageSize: accepted = previous == None || previous == Orientation; break;
        case Length: accepted = previous == None || previous == Length; break;
        case None: break;
        }
        if (!accepted)
            return false;
        CountedPtr<CSSPrimitiveValue> parsed = kind == Length ? numberValueOf(*value) : P::createIdentifier(value->id);
        // Putting the page size in front gives one stored order: "landscape A4" and "A4 landscape"
        // both become A4, landscape.
        if (kind == PageSize)
            sizes->prepend(parsed);
        else
            sizes->append(parsed);
        previous = kind;
    }
    addProperty(propertyID, sizes, important);
    return true;
}

bool CSSParser::parsePage(int propertyID, bool important) {
    CSSValueToken* value = m_valueList->current();
    if (m_valueList->size() != 1)
        return false;
    CountedPtr<CSSPrimitiveValue> page;
    // auto is stored as an identifier and a page name as a string, which keeps the two apart.
    // Other known keywords have an id and are refused as names.
    if (value->id == CSSValueAuto)
        page = P::createIdentifier(CSSValueAuto);
    else if (!value->id && value->unit == P::CSS_IDENT)
        page = P::create(value->string.toString(), P::CSS_STRING);
    else
        return false;
    addProperty(propertyID, page, important);
    return true;
}
