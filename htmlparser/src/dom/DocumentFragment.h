// A container that is never linked itself: adding it adds its children.
#pragma once

#include "dom/ContainerNode.h"

class DocumentFragment : public ContainerNode {
public:
    static CountedPtr<DocumentFragment> create(Document*);

    String nodeName() const override;
    NodeType nodeType() const override { return DOCUMENT_FRAGMENT_NODE; }
    bool childTypeAllowed(NodeType) const override;
    CountedPtr<Node> cloneNode(bool deep) override;

private:
    explicit DocumentFragment(Document*);
};
