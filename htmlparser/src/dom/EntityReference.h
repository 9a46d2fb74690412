// A read-only container named after an entity; it never gains children.
#pragma once

#include "dom/ContainerNode.h"

class EntityReference : public ContainerNode {
public:
    static CountedPtr<EntityReference> create(Document*, const String& entityName);

    String nodeName() const override { return m_entityName; }
    NodeType nodeType() const override { return ENTITY_REFERENCE_NODE; }
    CountedPtr<Node> cloneNode(bool deep) override;

private:
    EntityReference(Document*, const String& entityName);

    String m_entityName;
};
