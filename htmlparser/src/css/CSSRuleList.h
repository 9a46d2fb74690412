// The rules scripts see: a snapshot of a sheet's rules (charset rules left out), made on each
// read, or the own list of a media rule. The list counts in the native memory budget.
#pragma once

#include "css/CSSRule.h"
#include "platform/CountedContainers.h"

class StyleList;

class CSSRuleList : public RefCounted<CSSRuleList> {
public:
    static CountedPtr<CSSRuleList> create() { return adoptRef(new CSSRuleList); }
    // The list's rules that are not charset rules, in order; the flag changes nothing.
    static CountedPtr<CSSRuleList> create(StyleList*, bool omitCharsetRules);

    unsigned length() const { return static_cast<unsigned>(m_rules.size()); }
    CSSRule* item(unsigned index) const { return index < length() ? m_rules[index].get() : nullptr; }
    void append(CountedPtr<CSSRule>);
    // Answers the index, or 0 without inserting for a null rule or an index past the end.
    unsigned insertRule(CountedPtr<CSSRule>, unsigned index);
    // Clears the rule's parent link; an index past the end does nothing.
    void deleteRule(unsigned index);

private:
    CSSRuleList() = default;

    CountedVector<CountedPtr<CSSRule>> m_rules;
};
