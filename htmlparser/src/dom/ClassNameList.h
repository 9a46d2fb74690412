// The class names of a class string, split at white space on first use (capitals lowered first
// when folding); duplicates kept.
#pragma once

#include <memory>

#include "platform/InternedString.h"
#include "platform/Vector.h"

class ClassNameList {
public:
    static std::unique_ptr<ClassNameList> create(const String& classString, bool foldCase)
    {
        return std::unique_ptr<ClassNameList>(new ClassNameList(classString, foldCase));
    }

    const Vector<InternedString, 8>& names() const
    {
        if (!m_namesMade)
            createVector();
        return m_names;
    }
    bool isEmpty() const { return names().isEmpty(); }
    // True when every name of the other list is among this list's names.
    bool containsAll(const ClassNameList& other) const;

private:
    ClassNameList(const String& classString, bool foldCase)
        : m_string(classString)
        , m_foldCase(foldCase)
    {
    }
    void createVector() const;

    mutable String m_string;
    mutable Vector<InternedString, 8> m_names;
    bool m_foldCase;
    mutable bool m_namesMade = false;
};
