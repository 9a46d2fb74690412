/*
 * Holds, prints and frees chains of simple selectors. A chain starts at the rightmost simple
 * selector and runs left through the owned tag history, each link's relation telling how it joins
 * the next; SubSelector means both belong to the same compound. Attribute, argument and nested
 * selector sit in a side record that is created by the first setter needing it, so the getters
 * must cope with its absence. Printing collects compounds from right to left and then writes them
 * in reverse, and freeing uses an explicit stack, so neither depends on call depth.
 */
#include "css/CSSSelector.h"

#include <vector>

#include "css/CSSQuoting.h"
#include "dom/StringBuilder.h"

CSSSelector::RareData::RareData()
    : attribute(anyQualifiedName())
{
}

CSSSelector::CSSSelector()
    : m_relation(Descendant)
    , m_match(Unknown)
    , m_pseudoType(0)
    , m_isLastInSelectorList(false)
    , m_isForPage(false)
    , m_tag(anyQualifiedName())
{
}

// Ownership of the history and rare data moves over, leaving the source with neither; the flags,
// including the end-of-list mark, and the tag are copied.
CSSSelector::CSSSelector(CSSSelector&& other) noexcept
    : m_relation(other.m_relation)
    , m_match(other.m_match)
    , m_pseudoType(other.m_pseudoType)
    , m_isLastInSelectorList(other.m_isLastInSelectorList)
    , m_isForPage(other.m_isForPage)
    , m_tagHistory(std::move(other.m_tagHistory))
    , m_rareData(std::move(other.m_rareData))
    , m_value(std::move(other.m_value))
    , m_tag(other.m_tag)
{
}

CSSSelector& CSSSelector::operator=(CSSSelector&& other) noexcept
{
    // Without this test a self-move would free the very chain it is about to keep.
    if (this == &other)
        return *this;
    // The old chains must go through the iterative release first. The pointer assignments below
    // then have at most an emptied rare data record to delete, never a long chain.
    releaseOwnedSelectors();
    m_relation = other.m_relation;
    m_match = other.m_match;
    m_pseudoType = other.m_pseudoType;
    m_isLastInSelectorList = other.m_isLastInSelectorList;
    m_isForPage = other.m_isForPage;
    m_tagHistory = std::move(other.m_tagHistory);
    m_rareData = std::move(other.m_rareData);
    m_value = std::move(other.m_value);
    m_tag = other.m_tag;
    return *this;
}

CSSSelector::~CSSSelector()
{
    releaseOwnedSelectors();
}

void CSSSelector::releaseOwnedSelectors()
{
    // Selectors waiting to be deleted. Each one loses its history and nested selector to this
    // stack before it dies at the end of its loop turn, so its own destructor finds nothing left
    // to release. Plain unique_ptr destruction would nest one destructor call per link and could
    // exhaust the stack on a long chain.
    std::vector<std::unique_ptr<CSSSelector>> pending;
    auto detach = [&pending](CSSSelector& selector) {
        if (selector.m_tagHistory)
            pending.push_back(std::move(selector.m_tagHistory));
        if (selector.m_rareData && selector.m_rareData->simpleSelector)
            pending.push_back(std::move(selector.m_rareData->simpleSelector));
    };
    detach(*this);
    while (!pending.empty()) {
        std::unique_ptr<CSSSelector> next = std::move(pending.back());
        pending.pop_back();
        detach(*next);
    }
}

void CSSSelector::setTagHistory(std::unique_ptr<CSSSelector> history)
{
    // Keeps the old chain alive until the new one is linked; it is then deleted on return, through
    // the iterative destructor.
    std::unique_ptr<CSSSelector> previous = std::move(m_tagHistory);
    m_tagHistory = std::move(history);
}

CSSSelector::RareData& CSSSelector::ensureRareData()
{
    if (!m_rareData)
        m_rareData = std::make_unique<RareData>();
    return *m_rareData;
}

QualifiedName CSSSelector::attribute() const
{
    // Qualified names are interned: these are the records of the HTML attribute names.
    if (match() == Id)
        return QualifiedName(nullInterned, InternedString("id"), nullInterned);
    if (match() == Class)
        return QualifiedName(nullInterned, InternedString("class"), nullInterned);
    // Rare data may exist only for an argument or a nested selector; its attribute then still
    // holds the any-name set by the constructor, the same answer as without rare data.
    return m_rareData ? m_rareData->attribute : anyQualifiedName();
}

void CSSSelector::setAttribute(const QualifiedName& name)
{
    ensureRareData().attribute = name;
}

const InternedString& CSSSelector::argument() const
{
    return m_rareData ? m_rareData->argument : nullInterned;
}

void CSSSelector::setArgument(const InternedString& argument)
{
    ensureRareData().argument = argument;
}

CSSSelector* CSSSelector::simpleSelector() const
{
    return m_rareData ? m_rareData->simpleSelector.get() : nullptr;
}

void CSSSelector::setSimpleSelector(std::unique_ptr<CSSSelector> selector)
{
    // The call also guarantees that m_rareData is set for the next line.
    std::unique_ptr<CSSSelector> previous = std::move(ensureRareData().simpleSelector);
    m_rareData->simpleSelector = std::move(selector);
}

// True when this selector stands alone and carries at most one condition among tag name, id, class
// or pseudo-class, and attribute. "*" counts 0 and "div" counts 1, so both are simple; "div.a"
// held in one selector counts 2 and is not.
bool CSSSelector::isSimple() const
{
    if (simpleSelector() || m_tagHistory || match() == PseudoElement)
        return false;
    int count = 0;
    if (m_tag.localName() != starInterned)
        ++count;
    if (match() == Id || match() == Class || match() == PseudoClass)
        ++count;
    if (m_rareData && m_rareData->attribute != anyQualifiedName())
        ++count;
    return count <= 1;
}

namespace {

// What one of the selector-form serializers writes, on its own.
String serialized(void (*serialize)(const String&, String&), const String& text)
{
    String output;
    serialize(text, output);
    return output;
}

const char* attributeOperator(CSSSelector::Match match)
{
    switch (match) {
    case CSSSelector::Exact: return "=";
    case CSSSelector::List: return "~=";
    case CSSSelector::Hyphen: return "|=";
    case CSSSelector::Contain: return "*=";
    case CSSSelector::Begin: return "^=";
    case CSSSelector::End: return "$=";
    // A bare attribute test has no value, so its "operator" is the closing bracket itself;
    // compoundText adds a value and bracket only for the other matches.
    case CSSSelector::Set: return "]";
    default: return "";
    }
}

const char* combinator(CSSSelector::Relation relation)
{
    switch (relation) {
    case CSSSelector::DirectAdjacent: return " + ";
    case CSSSelector::IndirectAdjacent: return " ~ ";
    case CSSSelector::Child: return " > ";
    default: return " ";
    }
}

}  // namespace

String CSSSelector::compoundText(const CSSSelector*& last) const
{
    StringBuilder text;
    text.append(String(""));
    const InternedString& prefix = m_tag.prefix();
    // The any-name tag is left out when something else identifies the compound: a class match
    // prints ".a", not "*.a". With match Unknown the tag is printed regardless, so the universal
    // selector gives "*". Only the first selector's tag is written; the later ones in the compound
    // add just their match part.
    if (match() == Unknown || !prefix.isNull() || m_tag.localName() != starInterned) {
        if (!prefix.isNull()) {
            text.append(prefix);
            text.append('|');
        }
        text.append(m_tag.localName());
    }
    const CSSSelector* selector = this;
    while (true) {
        switch (selector->match()) {
        case Id:
            text.append('#');
            text.append(serialized(serializeIdentifier, selector->m_value));
            break;
        case Class:
            text.append('.');
            text.append(serialized(serializeIdentifier, selector->m_value));
            break;
        case PseudoClass:
        case PagePseudoClass:
            text.append(':');
            text.append(selector->m_value);
            break;
        case PseudoElement:
            text.append(String("::"));
            text.append(selector->m_value);
            break;
        default:
            if (selector->m_rareData && selector->m_rareData->attribute != anyQualifiedName()) {
                const QualifiedName& name = selector->m_rareData->attribute;
                text.append('[');
                if (!name.prefix().isNull()) {
                    text.append(name.prefix());
                    text.append('|');
                }
                text.append(name.localName());
                text.append(String(attributeOperator(selector->match())));
                if (selector->match() != Set) {
                    text.append(serialized(serializeString, selector->m_value));
                    text.append(']');
                }
            }
            break;
        }
        // Leaves the while loop, unlike the breaks inside the switch. The compound ends at the
        // first relation that is a real combinator, or where the chain ends.
        if (selector->relation() != SubSelector || !selector->m_tagHistory)
            break;
        selector = selector->m_tagHistory.get();
    }
    // The caller needs this selector for two things: its relation is the combinator to the left,
    // and its history starts the next compound.
    last = selector;
    return text.toString();
}

String CSSSelector::selectorText() const
{
    // Compounds from right to left, each with the relation to the compound on its left.
    std::vector<std::pair<String, Relation>> compounds;
    for (const CSSSelector* start = this; start;) {
        const CSSSelector* last = nullptr;
        String text = start->compoundText(last);
        // The relation comes from the last selector, because the earlier ones in a compound only
        // say SubSelector.
        compounds.emplace_back(std::move(text), last->relation());
        start = last->m_tagHistory.get();
    }
    StringBuilder builder;
    builder.append(String(""));
    // For "div > p.a" the vector holds ("p.a", Child) and ("div", Descendant). The loop writes
    // "div", then the combinator stored with the entry to its right, " > ", then "p.a". The
    // leftmost compound's own relation is never printed.
    for (size_t i = compounds.size(); i > 0; --i) {
        builder.append(compounds[i - 1].first);
        if (i > 1)
            builder.append(String(combinator(compounds[i - 2].second)));
    }
    return builder.toString();
}
