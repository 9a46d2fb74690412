/*
 * Makes entity reference nodes; a clone takes the same document and entity name, and the deep flag
 * makes no difference to it.
 */
#include "dom/EntityReference.h"

CountedPtr<EntityReference> EntityReference::create(Document* document, const String& entityName)
{
    return new EntityReference(document, entityName);
}

EntityReference::EntityReference(Document* document, const String& entityName)
    : ContainerNode(document)
    , m_entityName(entityName)
{
}

CountedPtr<Node> EntityReference::cloneNode(bool)
{
    return create(document(), m_entityName);
}
