// The class names of a class string, split at white space on first use (capitals lowered first
// when folding); duplicates kept. The list and its names count in the native memory budget while
// it lives.
#pragma once

#include <memory>
#include <vector>

#include "platform/InternedString.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/Vector.h"

class ClassNameList {
public:
    static constexpr size_t kInlineNames = 8;

    static std::unique_ptr<ClassNameList> create(const String& classString, bool foldCase)
    {
        return std::unique_ptr<ClassNameList>(new ClassNameList(classString, foldCase));
    }

    const Vector<InternedString, kInlineNames>& names() const
    {
        if (!m_namesMade)
            createVector();
        return m_names;
    }
    bool isEmpty() const { return names().isEmpty(); }
    bool foldsCase() const { return m_foldCase; }
    // True when every name of the other list is among this list's names; linear in both lists
    // once each has its distinct names sorted.
    bool containsAll(const ClassNameList& other) const;

private:
    ClassNameList(const String& classString, bool foldCase)
        : m_string(classString)
        , m_foldCase(foldCase)
    {
        m_memory.require(sizeof(ClassNameList));
    }
    void createVector() const;
    // The names' interned bodies, sorted and without repeats; made on first use.
    const std::vector<const StringData*>& distinctNames() const;

    mutable NativeMemoryBudget::Share m_memory;
    mutable String m_string;
    mutable Vector<InternedString, kInlineNames> m_names;
    mutable std::vector<const StringData*> m_distinctNames;
    mutable bool m_distinctNamesMade = false;
    bool m_foldCase;
    mutable bool m_namesMade = false;
};
