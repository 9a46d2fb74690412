// Fill layers (backgrounds and masks): one property's comma-separated layers, and the
// background shorthand that spreads each layer over its longhands.
#include "css/CSSParser.h"

#include <utility>

#include "css/CSSImageValue.h"
#include "css/CSSNames.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSSpecialValueParsers.h"
#include "css/CSSValueParserSupport.h"

namespace {

// Reads comma-separated fill layers from the parser's m_valueList and adds the resulting longhand
// values. The step functions each read one layer's value for a kind of property, parseFillProperty
// picks the step and gathers the layers, and parseFillShorthand offers the tokens of a layer to
// one longhand after another. inShorthand() changes how much is read: one layer at a time within
// the shorthand, the whole list outside it. Position and repeat yield two values, x and y, which
// travel separately. m_implicitShorthand is set while reading repeats and cleared after the
// properties are added.
typedef CSSPrimitiveValue P;

bool isPositionLonghand(int id) {
    return id == CSSPropertyBackgroundPosition || id == CSSPropertyWebkitMaskPosition;
}

bool isRepeatLonghand(int id) {
    return id == CSSPropertyBackgroundRepeat || id == CSSPropertyWebkitMaskRepeat;
}

bool isOriginLonghand(int id) {
    return id == CSSPropertyBackgroundOrigin || id == CSSPropertyWebkitMaskOrigin;
}

bool isRepeatKeyword(int id) {
    // repeat-x and repeat-y are left out because each sets both axes; repeatStep deals with them
    // before asking this.
    return id == CSSValueRepeat || id == CSSValueNoRepeat || id == CSSValueRound || id == CSSValueSpace;
}

CountedPtr<CSSPrimitiveValue> percentage(double number) {
    return P::create(number, P::CSS_PERCENTAGE);
}

// A layer's value joins the ones gathered so far: the first stays single, a second makes a
// comma-separated list of all layers.
void gatherLayer(CountedPtr<CSSValue>& gathered, CountedPtr<CSSValue> value) {
    if (!gathered) {
        gathered = std::move(value);
        return;
    }
    // Being a list is the sign that two layers or more are already gathered, so a layer's own
    // value must not be a list. Layers a, b and c give a, then a list of a and b, then c appended
    // to that list.
    if (!gathered->isValueList()) {
        CountedPtr<CSSValueList> layers = CSSValueList::createCommaSeparated();
        layers->append(gathered);
        gathered = layers;
    }
    static_cast<CSSValueList*>(gathered.get())->append(std::move(value));
}

// One of the keywords, as an identifier value; the list passes over it.
CountedPtr<CSSValue> keywordStep(CSSValueTokenList& list, std::initializer_list<int> keywords) {
    // Needs a current token. When no keyword matches, the list stays put, so the shorthand can
    // offer the same token to another longhand.
    int id = list.current()->id;
    for (int keyword : keywords) {
        if (id == keyword) {
            list.next();
            return P::createIdentifier(id);
        }
    }
    return nullptr;
}

CountedPtr<CSSValue> imageStep(CSSParser& parser) {
    CSSValueToken* value = parser.m_valueList->current();
    // none makes an image value of its own instead of null, so the layer keeps its place in the
    // list.
    CountedPtr<CSSPrimitiveValue> image = value->id == CSSValueNone ? CountedPtr<CSSPrimitiveValue>(CSSImageValue::createNone()) : imageValueOf(parser, *value);
    if (image)
        parser.m_valueList->next();
    return image;
}

// One position: a keyword takes its axis, which must still be free; or a length or percentage.
CountedPtr<CSSPrimitiveValue> positionComponent(const CSSParser& parser, CSSValueToken* value, bool& xTaken, bool& yTaken) {
    // Reads one token without moving the list; the callers advance it. Sides become percentages:
    // left and top 0, right and bottom 100.
    switch (value->id) {
    case CSSValueLeft:
    case CSSValueRight:
        if (xTaken)
            return nullptr;
        xTaken = true;
        return percentage(value->id == CSSValueLeft ? 0 : 100);
    case CSSValueTop:
    case CSSValueBottom:
        if (yTaken)
            return nullptr;
        yTaken = true;
        return percentage(value->id == CSSValueTop ? 0 : 100);
    case CSSValueCenter:
        // center claims neither axis, so it can stand beside a keyword of either one. Lengths and
        // percentages do not claim one either.
        return percentage(50);
    default:
        if (CSSParser::validUnit(value, FLength | FPercent, parser.m_strict))
            return numberValueOf(*value);
        return nullptr;
    }
}

// The x and y of one layer; a missing second is 50%, and a vertical keyword first (or a
// horizontal one second) swaps the two.
bool positionStep(CSSParser& parser, CountedPtr<CSSValue>& x, CountedPtr<CSSValue>& y) {
    CSSValueTokenList& list = *parser.m_valueList;
    bool xTaken = false, yTaken = false;
    CSSValueToken* value = list.current();
    CountedPtr<CSSPrimitiveValue> first = positionComponent(parser, value, xTaken, yTaken);
    if (!first)
        return false;
    bool swap = value->id == CSSValueTop || value->id == CSSValueBottom;
    value = list.next();
    CountedPtr<CSSPrimitiveValue> second;
    // A comma belongs to the next layer, so it leaves the second value missing and stays in the
    // list.
    if (value && !isOperatorToken(value, ',')) {
        second = positionComponent(parser, value, xTaken, yTaken);
        if (second) {
            swap = swap || value->id == CSSValueLeft || value->id == CSSValueRight;
            list.next();
        } else if (!parser.inShorthand()) {
            return false;
        }
    }
    if (!second)
        second = percentage(50);
    // For "top", first is 0% and second the default 50%, so the swap gives x 50% and y 0%. For
    // "10px left" it gives x 0% and y 10px.
    if (swap)
        std::swap(first, second);
    x = first;
    y = second;
    return true;
}

CountedPtr<CSSValue> positionAxisStep(CSSParser& parser, bool horizontal) {
    // Marking the other axis as taken makes positionComponent refuse its keywords: top is no use
    // for the x position.
    bool xTaken = !horizontal, yTaken = horizontal;
    CountedPtr<CSSPrimitiveValue> position = positionComponent(parser, parser.m_valueList->current(), xTaken, yTaken);
    if (position)
        parser.m_valueList->next();
    return position;
}

// The x and y repeat of one layer; a single keyword (or repeat-x, repeat-y) marks the
// properties implicit.
bool repeatStep(CSSParser& parser, CountedPtr<CSSValue>& x, CountedPtr<CSSValue>& y) {
    CSSValueTokenList& list = *parser.m_valueList;
    int id = list.current()->id;
    if (id == CSSValueRepeatX || id == CSSValueRepeatY) {
        // repeat-x means repeat across and no-repeat down; repeat-y is the reverse.
        x = P::createIdentifier(id == CSSValueRepeatX ? CSSValueRepeat : CSSValueNoRepeat);
        y = P::createIdentifier(id == CSSValueRepeatX ? CSSValueNoRepeat : CSSValueRepeat);
        parser.m_implicitShorthand = true;
        list.next();
        return true;
    }
    if (!isRepeatKeyword(id))
        return false;
    x = P::createIdentifier(id);
    CSSValueToken* value = list.next();
    if (value && isRepeatKeyword(value->id)) {
        y = P::createIdentifier(value->id);
        list.next();
    } else {
        // Both axes share one value object here. The implicit flag is cleared by the callers that
        // add the properties, not here.
        y = x;
        parser.m_implicitShorthand = true;
    }
    return true;
}

CountedPtr<CSSPrimitiveValue> unsetNumber() {
    // Zero with an unknown unit stands for auto and for a height that was not given, which keeps
    // it apart from a real length of 0.
    return P::create(0, P::CSS_UNKNOWN);
}

// contain, cover, or a width and height pair; a comma right after the width ends the layer.
CountedPtr<CSSValue> sizeStep(CSSParser& parser, bool& expectComma) {
    CSSValueTokenList& list = *parser.m_valueList;
    CSSValueToken* value = list.current();
    if (value->id == CSSValueContain || value->id == CSSValueCover) {
        list.next();
        return P::createIdentifier(value->id);
    }
    CountedPtr<CSSPrimitiveValue> width;
    if (value->id == CSSValueAuto)
        width = unsetNumber();
    else if (CSSParser::validUnit(value, FLength | FPercent, parser.m_strict))
        width = numberValueOf(*value);
    else
        return nullptr;
    value = list.next();
    CountedPtr<CSSPrimitiveValue> height;
    if (value) {
        if (value->id == CSSValueAuto) {
            height = unsetNumber();
        } else if (isOperatorToken(value, ',')) {
            // The comma is consumed by the list.next() below, so the caller must not look for
            // another: in "10px, 20px" the second layer starts straight at 20px.
            expectComma = false;
        } else if (CSSParser::validUnit(value, FLength | FPercent, parser.m_strict)) {
            height = numberValueOf(*value);
        } else {
            // The width has already been passed over at this point, so a failure does not restore
            // the list position.
            return nullptr;
        }
        list.next();
    }
    if (!height)
        height = unsetNumber();
    return P::create(Pair::create(width, height));
}

}  // namespace

bool CSSParser::parseFillProperty(int propertyID, int& firstID, int& secondID, CountedPtr<CSSValue>& first,
                                  CountedPtr<CSSValue>& second) {
    // Properties that do not split keep the same id in both; position and repeat replace them with
    // their x and y longhands.
    firstID = secondID = propertyID;
    switch (propertyID) {
    case CSSPropertyBackgroundPosition:
        firstID = CSSPropertyBackgroundPositionX;
        secondID = CSSPropertyBackgroundPositionY;
        break;
    case CSSPropertyWebkitMaskPosition:
        firstID = CSSPropertyWebkitMaskPositionX;
        secondID = CSSPropertyWebkitMaskPositionY;
        break;
    case CSSPropertyBackgroundRepeat:
        firstID = CSSPropertyBackgroundRepeatX;
        secondID = CSSPropertyBackgroundRepeatY;
        break;
    case CSSPropertyWebkitMaskRepeat:
        firstID = CSSPropertyWebkitMaskRepeatX;
        secondID = CSSPropertyWebkitMaskRepeatY;
        break;
    default:
        break;
    }
    CSSValueTokenList& list = *m_valueList;
    CountedPtr<CSSValue> firsts, seconds;
    bool expectComma = false;
    while (list.current()) {
        if (expectComma) {
            if (!isOperatorToken(list.current(), ','))
                return false;
            list.next();
            expectComma = false;
            continue;
        }
        // Set before the step runs, because sizeStep may reset it after taking the comma itself.
        expectComma = true;
        CountedPtr<CSSValue> layerFirst, layerSecond;
        switch (propertyID) {
        case CSSPropertyBackgroundAttachment:
        case CSSPropertyWebkitMaskAttachment:
            layerFirst = keywordStep(list, {CSSValueScroll, CSSValueFixed, CSSValueLocal});
            break;
        case CSSPropertyBackgroundImage:
        case CSSPropertyWebkitMaskImage:
            layerFirst = imageStep(*this);
            break;
        case CSSPropertyBackgroundOrigin:
            layerFirst = keywordStep(list, {CSSValueBorderBox, CSSValuePaddingBox, CSSValueContentBox});
            break;
        case CSSPropertyBackgroundPosition:
        case CSSPropertyWebkitMaskPosition:
            // The result can be ignored: on failure layerFirst stays null and is refused below.
            // The same goes for repeatStep.
            positionStep(*this, layerFirst, layerSecond);
            break;
        case CSSPropertyBackgroundPositionX:
        case CSSPropertyBackgroundPositionY:
            layerFirst = positionAxisStep(*this, propertyID == CSSPropertyBackgroundPositionX);
            break;
        case CSSPropertyBackgroundRepeat:
            repeatStep(*this, layerFirst, layerSecond);
            break;
        case CSSPropertyBackgroundSize:
            layerFirst = sizeStep(*this, expectComma);
            break;
        default:
            return false;
        }
        if (!layerFirst)
            return false;
        gatherLayer(firsts, layerFirst);
        if (layerSecond)
            gatherLayer(seconds, layerSecond);
        // The shorthand handles commas itself, since the next token may belong to another longhand
        // of the same layer.
        if (inShorthand())
            break;
    }
    first = firsts;
    second = seconds;
    // An empty list never enters the loop, so first stays null and the result is false.
    return first != nullptr;
}

bool CSSParser::parseFillShorthand(int propertyID, const short* longhands, unsigned count, bool important) {
    static const unsigned maximumLonghands = 9;
    // The arrays below have a fixed size, so a longer longhand table is refused before they are
    // indexed.
    if (count > maximumLonghands)
        return false;
    // Must be open before any parsing, as parseFillProperty and positionStep ask inShorthand() how
    // far to read.
    ShorthandScope scope(*this, propertyID);
    bool found[maximumLonghands] = {};
    CountedPtr<CSSValue> values[maximumLonghands];
    // values has one slot per longhand, so the second halves of position and repeat need lists of
    // their own.
    CountedPtr<CSSValue> positionYValue, repeatYValue, clipValue;
    // A longhand the layer did not give gets the implicit initial value for it.
    auto fillInitial = [&](unsigned i) {
        // Position and repeat get an initial value for y as well as x, which keeps both lists in
        // step layer by layer.
        gatherLayer(values[i], implicitInitialValue());
        if (isPositionLonghand(longhands[i]))
            gatherLayer(positionYValue, implicitInitialValue());
        if (isRepeatLonghand(longhands[i]))
            gatherLayer(repeatYValue, implicitInitialValue());
        if (isOriginLonghand(longhands[i]))
            gatherLayer(clipValue, implicitInitialValue());
    };
    CSSValueTokenList& list = *m_valueList;
    while (list.current()) {
        if (isOperatorToken(list.current(), ',')) {
            list.next();
            // A comma closes the layer. For "url(a) no-repeat, url(b)" the first layer's position
            // gets an initial value here, and the second layer's repeat gets one after the loop,
            // so both end up with an entry per layer.
            for (unsigned i = 0; i < count; ++i) {
                bool color = longhands[i] == CSSPropertyBackgroundColor;
                if (color && found[i])
                    return false;  // a colour belongs to the last layer only
                if (!found[i] && !color)
                    fillInitial(i);
                // Cleared so that the next layer may give this longhand again.
                found[i] = false;
            }
            if (!list.current())
                break;
        }
        bool parsed = false;
        // The first longhand that accepts the token wins, so table order matters where two would:
        // a length fits both position and size. Once found, a longhand is passed over for the rest
        // of the layer, which leaves a later length to the other.
        for (unsigned i = 0; i < count && !parsed; ++i) {
            int firstID, secondID;
            CountedPtr<CSSValue> first, second;
            if (found[i] || !parseFillProperty(longhands[i], firstID, secondID, first, second))
                continue;
            found[i] = parsed = true;
            gatherLayer(values[i], first);
            if (second && isPositionLonghand(longhands[i]))
                gatherLayer(positionYValue, second);
            if (second && isRepeatLonghand(longhands[i]))
                gatherLayer(repeatYValue, second);
        }
        // A token no longhand wants refuses the whole declaration. Nothing has been added yet, as
        // the addProperty calls all come after this loop.
        if (!parsed)
            return false;
    }
    // The last layer has no comma after it, so its gaps are filled here.
    for (unsigned i = 0; i < count; ++i) {
        if (!found[i])
            fillInitial(i);
    }
    for (unsigned i = 0; i < count; ++i) {
        int id = longhands[i];
        // Position and repeat are stored under their x and y longhands, never under their own id.
        if (id == CSSPropertyBackgroundPosition || id == CSSPropertyWebkitMaskPosition) {
            addProperty(id == CSSPropertyBackgroundPosition ? CSSPropertyBackgroundPositionX : CSSPropertyWebkitMaskPositionX,
                        values[i], important);
            addProperty(id == CSSPropertyBackgroundPosition ? CSSPropertyBackgroundPositionY : CSSPropertyWebkitMaskPositionY,
                        positionYValue, important);
        } else if (id == CSSPropertyBackgroundRepeat || id == CSSPropertyWebkitMaskRepeat) {
            addProperty(id == CSSPropertyBackgroundRepeat ? CSSPropertyBackgroundRepeatX : CSSPropertyWebkitMaskRepeatX,
                        values[i], important);
            addProperty(id == CSSPropertyBackgroundRepeat ? CSSPropertyBackgroundRepeatY : CSSPropertyWebkitMaskRepeatY,
                        repeatYValue, important);
        } else {
            addProperty(id, values[i], important);
        }
        if (isOriginLonghand(id) && clipValue)
            addProperty(id == CSSPropertyBackgroundOrigin ? CSSPropertyBackgroundClip : CSSPropertyWebkitMaskClip, clipValue,
                        important);
    }
    // Cleared after the additions, so that a flag set by repeatStep does not carry over to later
    // properties.
    m_implicitShorthand = false;
    return true;
}

bool parseFillLayersProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    int firstID, secondID;
    CountedPtr<CSSValue> first, second;
    // Runs before the scope below is opened: inside one, parseFillProperty would stop after the
    // first layer and leave the others unread.
    if (!parser.parseFillProperty(rule.property, firstID, secondID, first, second))
        return false;
    int id = rule.property;
    if (id == CSSPropertyBackgroundPosition || id == CSSPropertyBackgroundRepeat || id == CSSPropertyWebkitMaskPosition) {
        ShorthandScope scope(parser, id);
        parser.addProperty(firstID, first, important);
        if (second)
            parser.addProperty(secondID, second, important);
    } else {
        parser.addProperty(id, first, important);
    }
    // repeatStep may have set the flag during parsing; it has to last through the additions above
    // and no longer.
    parser.m_implicitShorthand = false;
    return true;
}

bool parseFillShorthandProperty(CSSParser& parser, const CSSValueRule& rule, bool important) {
    // The rule's table supplies the longhands, and its order is the order in which they are tried.
    return parser.parseFillShorthand(rule.property, rule.longhands(), rule.longhandCount, important);
}
