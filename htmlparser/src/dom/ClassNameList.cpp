/*
 * Splits a class string into interned names and tests whether one list holds all names of another.
 * The split runs on first use and fills the name vector; the first containment test derives from
 * it a sorted vector of distinct body pointers. Both results are kept, so later tests only walk
 * the two sorted vectors.
 */
#include "dom/ClassNameList.h"

#include <algorithm>

static bool isClassSeparator(Utf16Unit unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\f' || unit == '\r';
}

static bool hasASCIICapital(const String& string)
{
    for (unsigned i = 0; i < string.length(); ++i) {
        if (string[i] >= 'A' && string[i] <= 'Z')
            return true;
    }
    return false;
}

void ClassNameList::createVector() const
{
    String string = m_foldCase && hasASCIICapital(m_string) ? m_string.lower() : m_string;
    const Utf16Unit* characters = string.characters();
    unsigned length = string.length();
    unsigned start = 0;
    while (start < length) {
        while (start < length && isClassSeparator(characters[start]))
            ++start;
        if (start == length)
            break;
        unsigned end = start;
        while (end < length && !isClassSeparator(characters[end]))
            ++end;
        // " a  bc" gives "a" and "bc": runs of separators never make an empty name.
        m_names.append(InternedString(characters + start, end - start));
        start = end;
    }
    m_string = String();
    m_namesMade = true;
    // Inline names already count as part of the object's own size.
    if (m_names.capacity() > kInlineNames)
        m_memory.require(m_names.capacity() * sizeof(InternedString));
}

const std::vector<const StringData*>& ClassNameList::distinctNames() const
{
    if (!m_distinctNamesMade) {
        for (const InternedString& name : names())
            m_distinctNames.push_back(name.impl());
        // Sorting is by address, not by spelling; std::includes only needs both lists in the same
        // order.
        std::sort(m_distinctNames.begin(), m_distinctNames.end());
        m_distinctNames.erase(std::unique(m_distinctNames.begin(), m_distinctNames.end()), m_distinctNames.end());
        m_distinctNamesMade = true;
        m_memory.require(m_distinctNames.capacity() * sizeof(const StringData*));
    }
    return m_distinctNames;
}

bool ClassNameList::containsAll(const ClassNameList& other) const
{
    const std::vector<const StringData*>& wanted = other.distinctNames();
    const std::vector<const StringData*>& mine = distinctNames();
    // Repeats are gone by now, so sizes compare fairly: "a a" counts as one name.
    if (wanted.size() > mine.size())
        return false;
    return std::includes(mine.begin(), mine.end(), wanted.begin(), wanted.end());
}
