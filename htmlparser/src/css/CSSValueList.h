// An ordered list of values, printed joined by " " or ", ".
#pragma once

#include <memory>

#include "css/CSSValue.h"
#include "platform/CountedPtr.h"

class CSSValueList : public CSSValue {
public:
    static CountedPtr<CSSValueList> createSpaceSeparated() { return adoptRef(new CSSValueList(false)); }
    static CountedPtr<CSSValueList> createCommaSeparated() { return adoptRef(new CSSValueList(true)); }
    // Space-separated, one value per token; tokens that make no value are left out.
    static CountedPtr<CSSValueList> createFromParserValueList(CSSValueTokenList& tokens);

    unsigned short cssValueType() const override { return CSS_VALUE_LIST; }
    bool isValueList() const override { return true; }
    String cssText() const override;
    void addSubresourceStyleURLs(CSSSubresourceURLs& urls, const CSSStyleSheet* sheet) override;

    void append(CountedPtr<CSSValue> value);
    void prepend(CountedPtr<CSSValue> value);
    CSSValue* item(unsigned index) const { return index < length() ? m_values[index].get() : nullptr; }
    unsigned length() const { return static_cast<unsigned>(m_values.size()); }
    bool isCommaSeparated() const { return m_commaSeparated; }
    // The items' parse-time forms in order; null for an empty list. The tokens borrow the
    // items' strings: the result must not outlive this list.
    std::unique_ptr<CSSValueTokenList> createParserValueList() const;

private:
    explicit CSSValueList(bool commaSeparated) : m_commaSeparated(commaSeparated) {}

    Vector<CountedPtr<CSSValue>> m_values;
    bool m_commaSeparated;
};
