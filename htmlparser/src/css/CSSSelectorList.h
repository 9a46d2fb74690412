// The top-level selectors of a rule or a node query, side by side, the last one flagged; their
// block counts in the native memory budget.
#pragma once

#include <memory>
#include <vector>

#include "css/CSSSelector.h"
#include "platform/NativeMemoryBudget.h"

class CSSSelectorList {
public:
    CSSSelectorList() = default;
    CSSSelectorList(const CSSSelectorList&) = delete;
    CSSSelectorList& operator=(const CSSSelectorList&) = delete;
    ~CSSSelectorList() = default;

    // Replaces the selectors by the vector's, in order, flagging the last; empties the vector.
    void adoptSelectorVector(std::vector<std::unique_ptr<CSSSelector>>& selectors);
    void deleteSelectors();

    bool isEmpty() const { return m_selectors.empty(); }
    unsigned size() const { return static_cast<unsigned>(m_selectors.size()); }
    // The first selector, or null for an empty list.
    const CSSSelector* first() const { return m_selectors.empty() ? nullptr : &m_selectors.front(); }
    // The selector after this one, or null after the flagged last one.
    static const CSSSelector* next(const CSSSelector* selector)
    {
        return selector->isLastInSelectorList() ? nullptr : selector + 1;
    }
    // The selectors' texts joined by ", ".
    String selectorsText() const;

private:
    std::vector<CSSSelector> m_selectors;
    NativeMemoryBudget::Share m_memory;
};
