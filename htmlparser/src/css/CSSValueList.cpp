/*
 * Builds value lists from parser tokens, prints them and turns them back into tokens. append() and
 * prepend() drop null values, so m_values holds none and the loops here use each item without a
 * test.
 */
#include "css/CSSValueList.h"

#include "dom/StringBuilder.h"

CountedPtr<CSSValueList> CSSValueList::createFromParserValueList(CSSValueTokenList& tokens) {
    CountedPtr<CSSValueList> list = createSpaceSeparated();
    for (unsigned i = 0; i < tokens.size(); ++i) {
        if (CountedPtr<CSSValue> value = tokens.valueAt(i)->createCSSValue())
            list->append(std::move(value));
    }
    return list;
}

String CSSValueList::cssText() const {
    StringBuilder text;
    text.append(String(""));
    const String separator(m_commaSeparated ? ", " : " ");
    for (const CountedPtr<CSSValue>& value : m_values) {
        // Looks at the text so far, not at the index, so leading items that print as nothing leave
        // no separator in front.
        if (text.length())
            text.append(separator);
        text.append(value->cssText());
    }
    return text.toString();
}

void CSSValueList::addSubresourceStyleURLs(CSSSubresourceURLs& urls, const CSSStyleSheet* sheet) {
    for (const CountedPtr<CSSValue>& value : m_values)
        value->addSubresourceStyleURLs(urls, sheet);
}

void CSSValueList::append(CountedPtr<CSSValue> value) {
    if (value)
        m_values.append(std::move(value));
}

void CSSValueList::prepend(CountedPtr<CSSValue> value) {
    // Inserting at 0 shifts the items already held, so existing indexes for item() grow by one.
    if (value)
        m_values.insert(0, value);
}

std::unique_ptr<CSSValueTokenList> CSSValueList::createParserValueList() const {
    if (m_values.isEmpty())
        return nullptr;
    auto tokens = std::make_unique<CSSValueTokenList>();
    // parserValue() answers an owning wrapper; release() ends its ownership as the token passes to
    // the list.
    for (const CountedPtr<CSSValue>& value : m_values)
        tokens->addValue(value->parserValue().release());
    return tokens;
}
