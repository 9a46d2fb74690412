// A style object with an ordered list of counted children (a sheet's rules).
#pragma once

#include "css/StyleBase.h"
#include "platform/Vector.h"

class StyleList : public StyleBase {
public:
    unsigned length() const { return static_cast<unsigned>(m_children.size()); }
    StyleBase* item(unsigned index) const { return index < length() ? m_children[index].get() : nullptr; }
    // Takes a reference, then tells the child.
    void append(CountedPtr<StyleBase> child);
    // Clears the child's parent link and drops it; an index past the end does nothing.
    void remove(unsigned index);

protected:
    StyleList() = default;

private:
    Vector<CountedPtr<StyleBase>> m_children;
};
