#include "dom/ClassNameList.h"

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
        m_names.append(InternedString(characters + start, end - start));
        start = end;
    }
    m_string = String();
    m_namesMade = true;
}

bool ClassNameList::containsAll(const ClassNameList& other) const
{
    const Vector<InternedString, 8>& mine = names();
    for (const InternedString& name : other.names()) {
        bool found = false;
        for (const InternedString& candidate : mine) {
            if (candidate.impl() == name.impl()) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}
