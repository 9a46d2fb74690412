/*
 * Keeps a list's children: append stores the reference before telling the child, and remove
 * unlinks the child before releasing it.
 */
#include "css/StyleList.h"

void StyleList::append(CountedPtr<StyleBase> child)
{
    StyleBase* added = child.get();
    if (!added)
        return;
    m_children.append(std::move(child));
    added->insertedIntoParent();
}

void StyleList::remove(unsigned index)
{
    if (index >= length())
        return;
    m_children[index]->setParent(nullptr);
    m_children.remove(index);
}
