/*
 * Builds and edits a reference-counted list of rules; a missing style list gives an empty list,
 * not null.
 */
#include "css/CSSRuleList.h"

#include "css/StyleList.h"

CountedPtr<CSSRuleList> CSSRuleList::create(StyleList* list, bool /* omitCharsetRules */)
{
    CountedPtr<CSSRuleList> rules = create();
    if (!list)
        return rules;
    for (unsigned i = 0; i < list->length(); ++i) {
        StyleBase* child = list->item(i);
        // The isRule test must come first, since the cast below is valid only for rules.
        if (child->isRule() && !child->isCharsetRule())
            rules->append(static_cast<CSSRule*>(child));
    }
    return rules;
}

void CSSRuleList::append(CountedPtr<CSSRule> rule)
{
    if (rule)
        m_rules.push_back(std::move(rule));
}

unsigned CSSRuleList::insertRule(CountedPtr<CSSRule> rule, unsigned index)
{
    if (!rule || index > length())
        return 0;
    m_rules.insert(m_rules.begin() + index, std::move(rule));
    return index;
}

void CSSRuleList::deleteRule(unsigned index)
{
    if (index >= length())
        return;
    // The link is cleared before the erase, which may drop the last reference; a rule still held
    // elsewhere keeps no pointer to its old parent.
    m_rules[index]->setParent(nullptr);
    m_rules.erase(m_rules.begin() + index);
}
