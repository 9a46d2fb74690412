/*
 * Selects elements by comparing their parsed class names with the wanted ones, which are
 * case-folded when the root's document is in Compat mode.
 */
#include "dom/ClassNodeList.h"

#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"

ClassNodeList::ClassNodeList(Node* root, const String& classString, Caches* caches)
    : DynamicNodeList(root, caches)
    , m_classNames(ClassNameList::create(classString, root->document()->parseMode() == Document::Compat))
{
}

bool ClassNodeList::nodeMatches(Element* element) const
{
    // An empty wanted list must be refused here, as containsAll would accept it.
    if (!element->hasClass() || m_classNames->isEmpty())
        return false;
    NamedNodeMap* map = element->attributeMap(true);
    const ClassNameList* elementNames = map ? map->classNames() : nullptr;
    return elementNames && elementNames->containsAll(*m_classNames);
}
