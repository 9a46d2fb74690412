// Stand-in for the CSS selector parser until the CSS engine exists. It reads comma-separated
// compound selectors (a type or "*", "#id", ".class", "[attr]", "[attr=value]", ":ident") joined
// by white space, ">", "+" or "~", and refuses any other text with an empty list.
#pragma once

#include <vector>

#include "dom/QualifiedName.h"
#include "platform/InternedString.h"

class Document;

// One simple selector. The records of one selector follow each other in the list; the last
// record of the whole list carries the last-in-list flag.
class CSSSelector {
public:
    enum Match { Unknown = 0, Id = 1, Class = 2, Exact = 3, Set = 4, PseudoClass = 5, Tag = 6 };
    enum Relation { SubSelector, Descendant, Child, DirectAdjacent, IndirectAdjacent };

    CSSSelector(Match match, const InternedString& value, const QualifiedName& attribute)
        : m_match(match)
        , m_value(value)
        , m_attribute(attribute)
    {
    }

    Match match() const { return m_match; }
    const InternedString& value() const { return m_value; }
    // The attribute an id, class or attribute selector tests ("id" for an id selector).
    const QualifiedName& attribute() const { return m_attribute; }
    // How this record joins the next one of the same selector.
    Relation relation() const { return m_relation; }
    bool isLastInTagHistory() const { return m_isLastInTagHistory; }
    bool isLastInSelectorList() const { return m_isLastInSelectorList; }

    void setRelation(Relation relation) { m_relation = relation; }
    void setLastInTagHistory() { m_isLastInTagHistory = true; }
    void setLastInSelectorList() { m_isLastInSelectorList = true; }

private:
    Match m_match;
    InternedString m_value;
    QualifiedName m_attribute;
    Relation m_relation = SubSelector;
    bool m_isLastInTagHistory = false;
    bool m_isLastInSelectorList = false;
};

class CSSSelectorList {
public:
    CSSSelectorList() = default;
    CSSSelectorList(const CSSSelectorList&) = delete;
    CSSSelectorList& operator=(const CSSSelectorList&) = delete;
    ~CSSSelectorList() = default;

    bool isEmpty() const { return m_selectors.empty(); }
    // The first record, which starts the list; null for an empty list.
    const CSSSelector* first() const { return m_selectors.empty() ? nullptr : &m_selectors.front(); }
    unsigned size() const { return m_selectors.size(); }
    const CSSSelector& at(unsigned index) const { return m_selectors[index]; }

private:
    friend class CSSParser;
    std::vector<CSSSelector> m_selectors;
};

class CSSParser {
public:
    // The grammar read here is the same in strict and quirks parsing.
    explicit CSSParser(bool /* strict */) {}
    ~CSSParser() = default;

    // Fills the list with the parsed selectors; leaves it empty when the text is refused.
    void parseSelector(const String& text, Document*, CSSSelectorList& result);
};
