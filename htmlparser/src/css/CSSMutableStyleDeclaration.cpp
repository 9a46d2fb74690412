/*
 * Keeps a style declaration as an ordered list of property records and serves lookups, edits and
 * text from it. Searches run from the end, so the last record of an id answers for it. Records
 * arrive as a batch in create or through addParsedProperties, while setProperty hands its text and
 * this declaration to the parser. A shorthand without a record of its own is put together from its
 * longhands. Whatever adds or removes records must keep m_variableDependentCount in step with
 * them.
 */
#include "css/CSSMutableStyleDeclaration.h"

#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSShorthandRecipes.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValueList.h"

namespace {

// A null string stands for a missing record or value, which callers tell apart from empty text.
String valueText(const CSSProperty* record)
{
    return record && record->value() ? record->value()->cssText() : String();
}

// A null result means nothing has been written yet, so the first text gets no leading space.
void appendSpaced(String& result, const String& text)
{
    if (result.isNull()) {
        result = text;
        return;
    }
    result.append(' ');
    result.append(text);
}

}  // namespace

CountedPtr<CSSMutableStyleDeclaration> CSSMutableStyleDeclaration::create()
{
    // This form has no parent and does not parse strictly, unlike the form below and copy().
    return adoptRef(new CSSMutableStyleDeclaration(nullptr, false, String("")));
}

// A later record of an id replaces the earlier ones that are not important, whatever their number
// (a variable-dependent one replaces nothing); important ones stay, with the later one after them.
CountedPtr<CSSMutableStyleDeclaration> CSSMutableStyleDeclaration::create(StyleBase* rule, const CSSProperty* records,
                                                                          unsigned count)
{
    CountedPtr<CSSMutableStyleDeclaration> declaration = adoptRef(new CSSMutableStyleDeclaration(rule, true, String()));
    declaration->m_properties.reserveCapacity(count);
    // Ids that already had a record without !important, so that the list is searched only when
    // there may be something to remove. For color: red, then blue !important, then green, the
    // second removes red, and the third keeps blue and goes after it.
    Vector<int> candidates;
    auto isCandidate = [&candidates](int id) {
        for (int candidate : candidates) {
            if (candidate == id)
                return true;
        }
        return false;
    };
    for (unsigned i = 0; i < count; ++i) {
        const CSSProperty& record = records[i];
        // Counted here because the append below bypasses appendRecord. Such a record can itself
        // become a candidate; a later plain record then removes it and removeRecords lowers the
        // count again.
        if (record.value() && record.value()->isVariableDependentValue())
            ++declaration->m_variableDependentCount;
        else if (isCandidate(record.id()))
            declaration->removeRecords(record.id(), true);
        // Has to follow the removal, which would otherwise take out the new record too.
        declaration->m_properties.append(record);
        if (!record.isImportant() && !isCandidate(record.id()))
            candidates.append(record.id());
    }
    return declaration;
}

CSSMutableStyleDeclaration::CSSMutableStyleDeclaration(StyleBase* parent, bool strict, const String& keptText)
    : CSSStyleDeclaration(parent, keptText)
    , m_variableDependentCount(0)
    , m_strictParsing(strict)
    , m_isInlineStyle(false)
{
}

// The pointer leads into the record list and is valid only until that list changes. The index runs
// one ahead because an unsigned counter cannot go below zero.
const CSSProperty* CSSMutableStyleDeclaration::findProperty(int propertyID) const
{
    for (size_t i = m_properties.size(); i > 0; --i) {
        if (m_properties[i - 1].id() == propertyID)
            return &m_properties[i - 1];
    }
    return nullptr;
}

// Looks at all records rather than the last one, since an important record may be followed by an
// ordinary one of the same id.
bool CSSMutableStyleDeclaration::hasImportant(int propertyID) const
{
    for (const CSSProperty& record : m_properties) {
        if (record.id() == propertyID && record.isImportant())
            return true;
    }
    return false;
}

void CSSMutableStyleDeclaration::removeRecords(int propertyID, bool keepImportant)
{
    // Going backwards, a removal shifts only records that have already been visited.
    for (size_t i = m_properties.size(); i > 0; --i) {
        const CSSProperty& record = m_properties[i - 1];
        if (record.id() != propertyID || (keepImportant && record.isImportant()))
            continue;
        // Must happen before the removal, as record refers to the element being removed.
        if (record.value() && record.value()->isVariableDependentValue())
            --m_variableDependentCount;
        m_properties.remove(i - 1);
    }
}

void CSSMutableStyleDeclaration::appendRecord(const CSSProperty& record)
{
    m_properties.append(record);
    if (record.value() && record.value()->isVariableDependentValue())
        ++m_variableDependentCount;
}

String CSSMutableStyleDeclaration::item(unsigned index) const
{
    return index < length() ? String(cssPropertyName(m_properties[index].id())) : String("");
}

// Null means either no record or a record without a value.
CountedPtr<CSSValue> CSSMutableStyleDeclaration::getPropertyCSSValue(int propertyID) const
{
    const CSSProperty* record = findProperty(propertyID);
    return record ? record->value() : nullptr;
}

bool CSSMutableStyleDeclaration::getPropertyPriority(int propertyID) const
{
    const CSSProperty* record = findProperty(propertyID);
    return record && record->isImportant();
}

int CSSMutableStyleDeclaration::getPropertyShorthand(int propertyID) const
{
    const CSSProperty* record = findProperty(propertyID);
    return record ? record->shorthandID() : 0;
}

bool CSSMutableStyleDeclaration::isPropertyImplicit(int propertyID) const
{
    const CSSProperty* record = findProperty(propertyID);
    return record && record->isImplicit();
}

String CSSMutableStyleDeclaration::getPropertyValue(int propertyID) const
{
    // A record without a value ends the search with a null string; the shorthand is tried only if
    // there is no record at all.
    if (const CSSProperty* record = findProperty(propertyID))
        return record->value() ? record->value()->cssText() : String();
    return shorthandValue(propertyID);
}

// The row names the longhands and the way to join them; an id without a row gives a null string.
String CSSMutableStyleDeclaration::shorthandValue(int propertyID) const
{
    const ShorthandRow* row = shorthandRow(propertyID);
    if (!row)
        return String();
    switch (row->recipe) {
    case ShorthandRecipe::Layered:
        return getLayeredShorthandValue(row->longhands, row->count);
    case ShorthandRecipe::Common:
        return getCommonValue(row->longhands, row->count);
    case ShorthandRecipe::FourValues:
        return get4Values(row->longhands);
    case ShorthandRecipe::Longhands:
        return getShorthandValue(row->longhands, row->count);
    // Leaves the switch for the code below, which handles this recipe alone.
    case ShorthandRecipe::Border:
        break;
    }
    String result;
    // The row is read as three groups of four longhands. A group whose values differ is left out,
    // while the others are still written.
    for (unsigned group = 0; group < 3; ++group) {
        String text = getCommonValue(row->longhands + 4 * group, 4);
        if (!text.isNull())
            appendSpaced(result, text);
    }
    return result;
}

// Expects the longhands in the order top, right, bottom, left. If one of them has no value, the
// whole result is null.
String CSSMutableStyleDeclaration::get4Values(const int* longhands) const
{
    const CSSProperty* sides[4];
    for (int i = 0; i < 4; ++i) {
        sides[i] = findProperty(longhands[i]);
        if (!sides[i] || !sides[i]->value())
            return String();
    }
    String top = valueText(sides[0]);
    String right = valueText(sides[1]);
    String bottom = valueText(sides[2]);
    String left = valueText(sides[3]);
    // A value's meaning depends on its position, so showing a later side forces the earlier ones.
    // 1px 2px 1px 2px shortens to "1px 2px", but with a left side of 3px all four are written.
    bool showLeft = right != left;
    bool showBottom = top != bottom || showLeft;
    bool showRight = top != right || showBottom;
    String result = top;
    if (showRight)
        appendSpaced(result, right);
    if (showBottom)
        appendSpaced(result, bottom);
    if (showLeft)
        appendSpaced(result, left);
    return result;
}

// Implicit longhands are left out; if nothing remains, the result is null rather than empty.
String CSSMutableStyleDeclaration::getShorthandValue(const int* longhands, unsigned count) const
{
    String result;
    for (unsigned i = 0; i < count; ++i) {
        const CSSProperty* record = findProperty(longhands[i]);
        if (record && !record->isImplicit() && record->value())
            appendSpaced(result, record->value()->cssText());
    }
    return result;
}

// Gives the one text that all explicit longhands share. A missing longhand or a differing text
// makes it null, as does a row with only implicit ones.
String CSSMutableStyleDeclaration::getCommonValue(const int* longhands, unsigned count) const
{
    String common;
    bool seen = false;
    for (unsigned i = 0; i < count; ++i) {
        const CSSProperty* record = findProperty(longhands[i]);
        if (record && record->isImplicit())
            continue;
        String text = valueText(record);
        if (text.isNull())
            return String();
        if (seen && text != common)
            return String();
        common = text;
        seen = true;
    }
    return common;
}

String CSSMutableStyleDeclaration::getLayeredShorthandValue(const int* longhands, unsigned count) const
{
    // Holds references to the values, so the raw pointers handed out by candidate stay valid while
    // the text is built.
    Vector<CountedPtr<CSSValue>> values;
    unsigned layers = 0;
    for (unsigned j = 0; j < count; ++j) {
        CountedPtr<CSSValue> value = getPropertyCSSValue(longhands[j]);
        // A list counts one layer for each item, a single value one and a missing value none; the
        // longest decides how many layers are written.
        unsigned valueLayers = !value ? 0 : value->isValueList() ? static_cast<CSSValueList*>(value.get())->length() : 1;
        if (valueLayers > layers)
            layers = valueLayers;
        values.append(std::move(value));
    }
    auto candidate = [&](unsigned j, unsigned layer) -> CSSValue* {
        CSSValue* value = values[j].get();
        if (!value)
            return nullptr;
        if (value->isValueList())
            return static_cast<CSSValueList*>(value)->item(layer);
        // CSS allows a colour only in the final layer. With three layers a single colour goes to
        // layer 2, any other single value to layer 0.
        if (longhands[j] == CSSPropertyBackgroundColor)
            return layer == layers - 1 ? value : nullptr;
        return layer == 0 ? value : nullptr;
    };
    auto identifier = [](CSSValue* value) {
        return value->isPrimitiveValue() ? static_cast<CSSPrimitiveValue*>(value)->getIdent() : 0;
    };
    String result;
    for (unsigned layer = 0; layer < layers; ++layer) {
        String layerText;
        // Missing values and implicit initial ones are skipped, so a layer may end up with no
        // text.
        auto write = [&layerText](CSSValue* value, const char* replacement) {
            if (!value || value->isImplicitInitialValue())
                return;
            appendSpaced(layerText, replacement ? String(replacement) : value->cssText());
        };
        for (unsigned j = 0; j < count; ++j) {
            CSSValue* value = candidate(j, layer);
            // The two axes are joined only if the X record is implicit and Y comes next in the
            // row. Equal keywords are written once, repeat with no-repeat becomes repeat-x, and
            // no-repeat with repeat becomes repeat-y.
            if (longhands[j] == CSSPropertyBackgroundRepeatX && isPropertyImplicit(longhands[j]) && j + 1 < count
                && longhands[j + 1] == CSSPropertyBackgroundRepeatY) {
                CSSValue* yValue = candidate(j + 1, layer);
                if (value && yValue) {
                    int x = identifier(value);
                    int y = identifier(yValue);
                    if (x == y) {
                        write(value, nullptr);
                        // Steps over the Y longhand, which the word just written already covers.
                        ++j;
                        continue;
                    }
                    if (x == CSSValueRepeat && y == CSSValueNoRepeat) {
                        write(value, "repeat-x");
                        ++j;
                        continue;
                    }
                    if (x == CSSValueNoRepeat && y == CSSValueRepeat) {
                        write(yValue, "repeat-y");
                        ++j;
                        continue;
                    }
                }
            }
            // A repeat pair without a short form also gets here: X is written now and Y in the
            // next round.
            write(value, nullptr);
        }
        // A layer without text is dropped together with its comma.
        if (layerText.isNull())
            continue;
        if (result.isNull())
            result = layerText;
        else
            result = result + ", " + layerText;
    }
    return result;
}

// The axes are joined only if both exist and have the same priority, because a single declaration
// can carry just one !important. Otherwise each is written under its own name.
String CSSMutableStyleDeclaration::backgroundPairText(const CSSProperty* x, const CSSProperty* y, const char* name,
                                                      int xID) const
{
    String text("");
    if (x && y && x->isImportant() == y->isImportant()) {
        text.append(name);
        if (x->value() && y->value() && (x->value()->isValueList() || y->value()->isValueList())) {
            // Relies on the Y id following the X id directly. X values 0px, 10px and Y values 5px,
            // 20px give "0px 5px, 10px 20px".
            int pair[2] = { xID, xID + 1 };
            text.append(getLayeredShorthandValue(pair, 2));
        } else {
            text.append(valueText(x));
            text.append(' ');
            text.append(valueText(y));
        }
        if (x->isImportant())
            text.append(" !important");
        text.append("; ");
        return text;
    }
    if (x)
        text.append(x->cssText());
    if (y)
        text.append(y->cssText());
    return text;
}

// The position and repeat records are held back so that their axes can be joined; they therefore
// follow all other properties, wherever they stood. If one of these ids has several records, the
// last is used.
String CSSMutableStyleDeclaration::cssText() const
{
    const CSSProperty* positionX = nullptr;
    const CSSProperty* positionY = nullptr;
    const CSSProperty* repeatX = nullptr;
    const CSSProperty* repeatY = nullptr;
    String text("");
    for (const CSSProperty& record : m_properties) {
        switch (record.id()) {
        case CSSPropertyBackgroundPositionX: positionX = &record; break;
        case CSSPropertyBackgroundPositionY: positionY = &record; break;
        case CSSPropertyBackgroundRepeatX: repeatX = &record; break;
        case CSSPropertyBackgroundRepeatY: repeatY = &record; break;
        default: text.append(record.cssText()); break;
        }
    }
    text.append(backgroundPairText(positionX, positionY, "background-position: ", CSSPropertyBackgroundPositionX));
    text.append(backgroundPairText(repeatX, repeatY, "background-repeat: ", CSSPropertyBackgroundRepeatX));
    return text;
}

// Takes out one record, the last of the id, which is the one findProperty would return. Without a
// match nothing changes and no notice is sent.
String CSSMutableStyleDeclaration::removeProperty(int propertyID, bool notifyChanged, bool returnText)
{
    for (size_t i = m_properties.size(); i > 0; --i) {
        const CSSProperty& record = m_properties[i - 1];
        if (record.id() != propertyID)
            continue;
        // Read before the removal, after which record no longer refers to this element.
        String text = returnText ? valueText(&record) : String();
        if (record.value() && record.value()->isVariableDependentValue())
            --m_variableDependentCount;
        m_properties.remove(i - 1);
        if (notifyChanged)
            setChanged();
        return text;
    }
    return String();
}

String CSSMutableStyleDeclaration::removeProperty(int propertyID, ExceptionCode& ec)
{
    ec = 0;
    return removeProperty(propertyID, true, true);
}

bool CSSMutableStyleDeclaration::setProperty(int propertyID, const String& value, bool important, bool notifyChanged)
{
    // An empty value means removal and counts as success, even if there was nothing to remove.
    if (value.isEmpty()) {
        removeProperty(propertyID, notifyChanged, false);
        return true;
    }
    CSSParser parser(m_strictParsing);
    // If the text does not parse, the result is false and no notice is sent.
    bool parsed = parser.parseValue(this, propertyID, value, important);
    if (parsed && notifyChanged)
        setChanged();
    return parsed;
}

// ec is 0 afterwards even if the value did not parse; the boolean form tells the two apart.
void CSSMutableStyleDeclaration::setProperty(int propertyID, const String& value, bool important, ExceptionCode& ec)
{
    ec = 0;
    setProperty(propertyID, value, important, true);
}

void CSSMutableStyleDeclaration::setChanged()
{
    // Changes to an inline style are not passed on from here.
    if (!m_isInlineStyle)
        notifyDocumentOfChange();
}

// With color: red !important held, an ordinary blue is dropped, while an important blue replaces
// red. Unlike in create, an accepted record ends up as the only one of its id.
void CSSMutableStyleDeclaration::addParsedProperties(const CSSProperty* records, unsigned count)
{
    m_properties.reserveCapacity(m_properties.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        const CSSProperty& record = records[i];
        if (!record.isImportant() && hasImportant(record.id()))
            continue;
        removeRecords(record.id(), false);
        appendRecord(record);
    }
}

void CSSMutableStyleDeclaration::addSubresourceStyleURLs(CSSSubresourceURLs& urls)
{
    // Stays null if there is no enclosing sheet or it is not a CSS one; the values are then called
    // with null.
    CSSStyleSheet* sheet = nullptr;
    if (StyleSheet* enclosing = stylesheet())
        sheet = enclosing->isCSSStyleSheet() ? static_cast<CSSStyleSheet*>(enclosing) : nullptr;
    for (const CSSProperty& record : m_properties) {
        if (record.value())
            record.value()->addSubresourceStyleURLs(urls, sheet);
    }
}

CountedPtr<CSSMutableStyleDeclaration> CSSMutableStyleDeclaration::copy() const
{
    // The copy has no parent, parses strictly and is not marked as an inline style, whatever holds
    // for this one.
    CountedPtr<CSSMutableStyleDeclaration> copied = adoptRef(new CSSMutableStyleDeclaration(nullptr, true, String()));
    copied->m_properties.reserveCapacity(m_properties.size());
    for (const CSSProperty& record : m_properties)
        copied->m_properties.append(record);
    // Copied by hand because the records above were not added through appendRecord.
    copied->m_variableDependentCount = m_variableDependentCount;
    return copied;
}
