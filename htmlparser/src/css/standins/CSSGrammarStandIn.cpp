// Stand-in for the grammar until it exists. It builds nothing, except for the internal selector
// form, whose text it reads in a small language: comma-separated compound selectors (a type or
// "*", "#id", ".class", "[attr]", "[attr=value]", ":ident") joined by white space, ">", "+" or
// "~"; any other selector text gives nothing. A compound's type, when written, is its own
// leading record; "*" is one only when nothing follows it.
#include "css/CSSParser.h"

#include <cstring>
#include <memory>
#include <vector>

#include "css/CSSSelectorList.h"
#include "css/parser/CSSTokenizerEntries.h"

namespace {

bool isSpace(Utf16Unit c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isNameStart(Utf16Unit c)
{
    // All units from 0x80 up count, so both halves of a surrogate pair are accepted in names.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isNameCharacter(Utf16Unit c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

typedef std::vector<std::unique_ptr<CSSSelector>> Compound;

std::unique_ptr<CSSSelector> makeSelector(CSSSelector::Match match, const InternedString& value)
{
    auto selector = std::make_unique<CSSSelector>();
    selector->setMatch(match);
    selector->setValue(value);
    return selector;
}

// Links a compound's records as sub-selectors of its first, the last one to `left` (the compound
// on its left, or null) by `relation`; answers the first.
std::unique_ptr<CSSSelector> linkCompound(Compound& records, std::unique_ptr<CSSSelector> left,
                                          CSSSelector::Relation relation)
{
    // Runs from the last record to the first, so that each record can take over the chain built so
    // far. With "c" on the left and Child as relation, "a.b" has .b point to c by Child and a
    // point to .b by SubSelector; a is returned. The moves leave null pointers in the vector.
    std::unique_ptr<CSSSelector> history = std::move(left);
    for (size_t i = records.size(); i > 0; --i) {
        std::unique_ptr<CSSSelector>& record = records[i - 1];
        record->setRelation(i == records.size() ? relation : CSSSelector::SubSelector);
        record->setTagHistory(std::move(history));
        history = std::move(record);
    }
    return history;
}

// Reads the text left to right; any refusal ends the parse.
class SelectorReader {
public:
    // Both arguments are kept by reference and must outlive the reader.
    SelectorReader(const String& text, Compound& out)
        : m_text(text)
        , m_out(out)
    {
    }

    // True only when the text was read to its end. After a comma another selector is required, so
    // "a," is refused; selectors read before a refusal stay in the output vector, and the caller
    // has to look at the result first.
    bool readList()
    {
        skipSpace();
        while (true) {
            if (!readComplexSelector())
                return false;
            skipSpace();
            if (atEnd())
                return true;
            if (peek() != ',')
                return false;
            ++m_position;
            skipSpace();
        }
    }

private:
    bool atEnd() const { return m_position >= m_text.length(); }
    // Callers check atEnd() first; there is no bounds test here.
    Utf16Unit peek() const { return m_text[m_position]; }
    void skipSpace()
    {
        while (!atEnd() && isSpace(peek()))
            ++m_position;
    }

    // An identifier: a name start, or "-" before one, then name characters.
    bool readIdentifier(InternedString& result)
    {
        unsigned start = m_position;
        if (!atEnd() && peek() == '-')
            ++m_position;
        if (atEnd() || !isNameStart(peek())) {
            // The position goes back to before the "-", so a refusal consumes nothing and the
            // caller can try another reading from the same place.
            m_position = start;
            return false;
        }
        while (!atEnd() && isNameCharacter(peek()))
            ++m_position;
        result = InternedString(m_text.characters() + start, m_position - start);
        return true;
    }

    bool readQuoted(InternedString& result)
    {
        Utf16Unit quote = peek();
        // Steps over the opening quote first, so the value starts inside the quotes; "" gives a
        // value of length zero.
        unsigned start = ++m_position;
        while (!atEnd() && peek() != quote) {
            // Escapes are not decoded here, so a backslash refuses the selector instead of ending
            // up in the value.
            if (peek() == '\\' || peek() == '\n')
                return false;
            ++m_position;
        }
        if (atEnd())
            return false;
        result = InternedString(m_text.characters() + start, m_position - start);
        ++m_position;
        return true;
    }

    bool readAttributeSelector()
    {
        // The caller has seen the "[" but not consumed it.
        ++m_position;
        skipSpace();
        InternedString name;
        if (!readIdentifier(name))
            return false;
        skipSpace();
        QualifiedName attribute(nullInterned, name, nullInterned);
        if (!atEnd() && peek() == ']') {
            ++m_position;
            m_compound.push_back(makeSelector(CSSSelector::Set, nullInterned));
            m_compound.back()->setAttribute(attribute);
            return true;
        }
        // Any operator other than a plain "=" ends here: in "[a~=b]" the "~" is refused.
        if (atEnd() || peek() != '=')
            return false;
        ++m_position;
        skipSpace();
        InternedString value;
        if (atEnd())
            return false;
        bool read = peek() == '"' || peek() == '\'' ? readQuoted(value) : readIdentifier(value);
        if (!read)
            return false;
        skipSpace();
        if (atEnd() || peek() != ']')
            return false;
        ++m_position;
        m_compound.push_back(makeSelector(CSSSelector::Exact, value));
        m_compound.back()->setAttribute(attribute);
        return true;
    }

    bool readCompoundSelector()
    {
        // Also drops the null pointers that linkCompound left behind for the previous compound.
        m_compound.clear();
        InternedString name;
        bool universal = !atEnd() && peek() == '*';
        if (universal) {
            ++m_position;
            // The record for "*" gets no tag. It is pushed in any case and taken out again below
            // once specifiers follow, so "*.a" leaves the same single record as ".a".
            m_compound.push_back(makeSelector(CSSSelector::Unknown, nullInterned));
        } else if (readIdentifier(name)) {
            m_compound.push_back(makeSelector(CSSSelector::Unknown, nullInterned));
            m_compound.back()->setTag(QualifiedName(nullInterned, name, nullInterned));
        }
        while (!atEnd()) {
            Utf16Unit c = peek();
            if (c == '#' || c == '.' || c == ':') {
                ++m_position;
                // An identifier must follow directly, so "::a" is refused at its second colon.
                if (!readIdentifier(name))
                    return false;
                m_compound.push_back(makeSelector(c == '#' ? CSSSelector::Id
                                                      : c == '.' ? CSSSelector::Class
                                                                 : CSSSelector::PseudoClass, name));
            } else if (c == '[') {
                if (!readAttributeSelector())
                    return false;
            } else {
                break;
            }
        }
        // "*" before specifiers adds nothing to them.
        if (universal && m_compound.size() > 1)
            m_compound.erase(m_compound.begin());
        // An empty compound is a refusal; this is what rejects "> a", "a > > b" and a missing
        // selector between two commas.
        return !m_compound.empty();
    }

    // Builds the chain from left to right while the result points from right to left: for "a > b"
    // the selector that is stored starts at b, and its history leads to a by Child. The finished
    // selector moves to the output vector only when a comma or the end of the text follows.
    bool readComplexSelector()
    {
        if (!readCompoundSelector())
            return false;
        // The leftmost compound has nothing on its left, so its relation goes with a null history.
        std::unique_ptr<CSSSelector> selector = linkCompound(m_compound, nullptr, CSSSelector::Descendant);
        while (true) {
            // Kept to tell white space that means Descendant from no separator at all, and to give
            // back trailing space.
            unsigned beforeSpace = m_position;
            skipSpace();
            if (atEnd() || peek() == ',') {
                m_position = beforeSpace;
                m_out.push_back(std::move(selector));
                return true;
            }
            CSSSelector::Relation relation = CSSSelector::Descendant;
            Utf16Unit c = peek();
            if (c == '>' || c == '+' || c == '~') {
                relation = c == '>' ? CSSSelector::Child
                    : c == '+'      ? CSSSelector::DirectAdjacent
                                    : CSSSelector::IndirectAdjacent;
                ++m_position;
                // Space around a combinator has no meaning of its own: "a>b" and "a > b" give the
                // same chain.
                skipSpace();
            } else if (beforeSpace == m_position) {
                // Neither a space nor a combinator came before this unit. In "a*" the compound
                // stops at "*", nothing was skipped, and the text is refused.
                return false;
            }
            if (!readCompoundSelector())
                return false;
            // The chain so far becomes the history of the new compound's last record, and the new
            // compound's first record becomes the head.
            selector = linkCompound(m_compound, std::move(selector), relation);
        }
    }

    const String& m_text;
    Compound& m_out;
    Compound m_compound;
    // Index of the next unread unit; it never passes the length of the text.
    unsigned m_position = 0;
};

// The text between the selector wrapper's prefix and suffix, or null for any other buffer.
String selectorText(const CSSTokenizer& tokenizer)
{
    const CSSEntryWrapper& entry = cssSelectorEntry();
    size_t prefixLength = std::strlen(entry.prefix);
    // The buffer length counts two units beyond prefix, text and suffix. With a prefix of 10 and a
    // suffix of 1, 13 units are wrapping, so a buffer of 16 holds a text of 3. A shorter buffer is
    // turned away before the subtraction below could wrap around.
    size_t wrapping = prefixLength + std::strlen(entry.suffix) + 2;
    const Utf16Unit* buffer = tokenizer.buffer();
    size_t length = tokenizer.bufferLength();
    if (length < wrapping)
        return String();
    for (size_t i = 0; i < prefixLength; ++i) {
        // The cast keeps a char above 0x7F from being sign-extended before the comparison. The
        // prefix alone identifies the wrapper; the suffix counts by its length and is not
        // compared.
        if (buffer[i] != static_cast<unsigned char>(entry.prefix[i]))
            return String();
    }
    return String(buffer + prefixLength, static_cast<unsigned>(length - wrapping));
}

}  // namespace

// Answers 0 for success and 1 for a refusal, as yacc parsers do. A buffer without the selector
// prefix and an empty selector text both give 1.
int cssyyparse(CSSParser* parser)
{
    String text = selectorText(parser->m_tokenizer);
    Compound selectors;
    // The reader refers to both locals, which are declared before it and so outlive it.
    SelectorReader reader(text, selectors);
    if (text.isEmpty() || !reader.readList())
        return 1;
    // Without a list to fill, a valid text still gives 0 and its selectors are destroyed with the
    // vector.
    if (parser->m_selectorListForParseSelector)
        parser->m_selectorListForParseSelector->adoptSelectorVector(selectors);
    return 0;
}
