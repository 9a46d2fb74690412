// A fixed list of nodes, each held, taken over whole at creation.
#pragma once

#include <vector>

#include "dom/Node.h"
#include "dom/NodeList.h"
#include "platform/CountedPtr.h"

class StaticNodeList : public NodeList {
public:
    // Takes the nodes over, leaving the vector empty.
    static CountedPtr<NodeList> adopt(std::vector<CountedPtr<Node>>& nodes);

    unsigned length() override { return m_nodes.size(); }
    Node* item(unsigned index) override { return index < m_nodes.size() ? m_nodes[index].get() : nullptr; }
    Node* itemWithName(const InternedString& name) override;

private:
    StaticNodeList() = default;
    std::vector<CountedPtr<Node>> m_nodes;
};
