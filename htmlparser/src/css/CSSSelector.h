// One simple selector of a selector chain: how it relates to the simple selector on its left
// (its tag history, owned), what it matches, its value and tag, and rarely used parts.
// Chains of any length are printed and deleted without recursion.
#pragma once

#include <memory>

#include "dom/QualifiedName.h"
#include "platform/BudgetCountedObject.h"
#include "platform/InternedString.h"

class CSSSelector : public BudgetCountedObject {
public:
    enum Relation { Descendant = 0, Child = 1, DirectAdjacent = 2, IndirectAdjacent = 3, SubSelector = 4 };
    enum Match {
        Unknown = 0, Id = 1, Class = 2, Exact = 3, Set = 4, List = 5, Hyphen = 6, PseudoClass = 7,
        PseudoElement = 8, Contain = 9, Begin = 10, End = 11, PagePseudoClass = 12,
    };

    // Matches any element: the any-name tag, match unknown, descendant relation.
    CSSSelector();
    CSSSelector(CSSSelector&&) noexcept;
    CSSSelector& operator=(CSSSelector&&) noexcept;
    ~CSSSelector();

    Relation relation() const { return static_cast<Relation>(m_relation); }
    void setRelation(Relation relation) { m_relation = relation; }
    Match match() const { return static_cast<Match>(m_match); }
    void setMatch(Match match) { m_match = match; }
    unsigned pseudoType() const { return m_pseudoType; }
    bool isLastInSelectorList() const { return m_isLastInSelectorList; }
    void setLastInSelectorList(bool last) { m_isLastInSelectorList = last; }
    bool hasRareData() const { return m_rareData != nullptr; }
    bool isForPage() const { return m_isForPage; }
    void setForPage() { m_isForPage = true; }

    const InternedString& value() const { return m_value; }
    void setValue(const InternedString& value) { m_value = value; }
    const QualifiedName& tag() const { return m_tag; }
    void setTag(const QualifiedName& tag) { m_tag = tag; }

    CSSSelector* tagHistory() const { return m_tagHistory.get(); }
    // Deletes the previous tag history.
    void setTagHistory(std::unique_ptr<CSSSelector>);
    // The id or class attribute name for those matches (the HTML tables' records), else the
    // rare attribute, else the any-name.
    QualifiedName attribute() const;
    void setAttribute(const QualifiedName&);
    const InternedString& argument() const;
    void setArgument(const InternedString&);
    CSSSelector* simpleSelector() const;
    void setSimpleSelector(std::unique_ptr<CSSSelector>);

    bool isSimple() const;
    String selectorText() const;

private:
    struct RareData {
        RareData();
        std::unique_ptr<CSSSelector> simpleSelector;
        QualifiedName attribute;
        InternedString argument;
    };
    RareData& ensureRareData();
    // Text of the compound that starts here; `last` is the final simple selector visited.
    String compoundText(const CSSSelector*& last) const;
    // Deletes every selector this one owns, chain by chain, without recursion.
    void releaseOwnedSelectors();

    unsigned m_relation : 3;
    unsigned m_match : 4;
    unsigned m_pseudoType : 8;
    unsigned m_isLastInSelectorList : 1;
    unsigned m_isForPage : 1;
    std::unique_ptr<CSSSelector> m_tagHistory;
    std::unique_ptr<RareData> m_rareData;
    InternedString m_value;
    QualifiedName m_tag;
};
