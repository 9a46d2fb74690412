/*
 * Keeps top-level selectors in one contiguous block, walked by pointer until the flagged last one,
 * and charges that block to the memory budget.
 */
#include "css/CSSSelectorList.h"

#include "dom/StringBuilder.h"

void CSSSelectorList::adoptSelectorVector(std::vector<std::unique_ptr<CSSSelector>>& selectors)
{
    m_selectors.clear();
    m_selectors.reserve(selectors.size());
    m_memory.giveBackAll();
    // Charged by capacity, since that is what the block occupies.
    m_memory.require(m_selectors.capacity() * sizeof(CSSSelector));
    for (std::unique_ptr<CSSSelector>& selector : selectors) {
        // A stale flag would end the walk in next() early.
        selector->setLastInSelectorList(false);
        m_selectors.push_back(std::move(*selector));
    }
    selectors.clear();
    if (!m_selectors.empty())
        m_selectors.back().setLastInSelectorList(true);
}

void CSSSelectorList::deleteSelectors()
{
    // Swapping with a temporary frees the block; clear() would keep its capacity.
    std::vector<CSSSelector>().swap(m_selectors);
    m_memory.giveBackAll();
}

String CSSSelectorList::selectorsText() const
{
    if (isEmpty())
        return String();
    StringBuilder text;
    text.append(String(""));
    for (const CSSSelector* selector = first(); selector; selector = next(selector)) {
        if (selector != first())
            text.append(String(", "));
        text.append(selector->selectorText());
    }
    return text.toString();
}
