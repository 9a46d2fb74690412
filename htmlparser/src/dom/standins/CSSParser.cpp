#include "dom/standins/CSSParser.h"

#include "html/HTMLNames.h"

namespace {

bool isSpace(Utf16Unit c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isNameStart(Utf16Unit c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isNameCharacter(Utf16Unit c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

// Reads the text left to right; any refusal ends the parse.
class SelectorReader {
public:
    SelectorReader(const String& text, std::vector<CSSSelector>& out)
        : m_text(text)
        , m_out(out)
    {
    }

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
        unsigned start = ++m_position;
        while (!atEnd() && peek() != quote) {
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
        ++m_position;
        skipSpace();
        InternedString name;
        if (!readIdentifier(name))
            return false;
        skipSpace();
        QualifiedName attribute(nullInterned, name, nullInterned);
        if (!atEnd() && peek() == ']') {
            ++m_position;
            m_out.emplace_back(CSSSelector::Set, nullInterned, attribute);
            return true;
        }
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
        m_out.emplace_back(CSSSelector::Exact, value, attribute);
        return true;
    }

    bool readCompoundSelector()
    {
        size_t before = m_out.size();
        InternedString name;
        if (!atEnd() && peek() == '*') {
            ++m_position;
            m_out.emplace_back(CSSSelector::Tag, starInterned, anyQualifiedName());
        } else if (readIdentifier(name)) {
            m_out.emplace_back(CSSSelector::Tag, name, anyQualifiedName());
        }
        while (!atEnd()) {
            Utf16Unit c = peek();
            if (c == '#' || c == '.' || c == ':') {
                ++m_position;
                if (!readIdentifier(name))
                    return false;
                if (c == '#')
                    m_out.emplace_back(CSSSelector::Id, name, HTMLNames::idAttr());
                else if (c == '.')
                    m_out.emplace_back(CSSSelector::Class, name, HTMLNames::classAttr());
                else
                    m_out.emplace_back(CSSSelector::PseudoClass, name, anyQualifiedName());
            } else if (c == '[') {
                if (!readAttributeSelector())
                    return false;
            } else {
                break;
            }
        }
        return m_out.size() > before;
    }

    bool readComplexSelector()
    {
        if (!readCompoundSelector())
            return false;
        while (true) {
            unsigned beforeSpace = m_position;
            skipSpace();
            if (atEnd() || peek() == ',') {
                m_position = beforeSpace;
                m_out.back().setLastInTagHistory();
                return true;
            }
            CSSSelector::Relation relation = CSSSelector::Descendant;
            Utf16Unit c = peek();
            if (c == '>' || c == '+' || c == '~') {
                relation = c == '>' ? CSSSelector::Child
                    : c == '+'      ? CSSSelector::DirectAdjacent
                                    : CSSSelector::IndirectAdjacent;
                ++m_position;
                skipSpace();
            } else if (beforeSpace == m_position) {
                return false;
            }
            m_out.back().setRelation(relation);
            if (!readCompoundSelector())
                return false;
        }
    }

    const String& m_text;
    std::vector<CSSSelector>& m_out;
    unsigned m_position = 0;
};

}  // namespace

void CSSParser::parseSelector(const String& text, Document*, CSSSelectorList& result)
{
    result.m_selectors.clear();
    std::vector<CSSSelector> selectors;
    SelectorReader reader(text, selectors);
    if (text.isEmpty() || !reader.readList())
        return;
    selectors.back().setLastInSelectorList();
    result.m_selectors.swap(selectors);
}
