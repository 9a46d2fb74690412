// A fixed list of nodes, each held, taken over whole at creation. Each query a script makes gets
// one, so the list counts in the native memory budget.
#pragma once

#include "dom/Node.h"
#include "dom/NodeList.h"
#include "platform/CountedContainers.h"
#include "platform/CountedPtr.h"

class StaticNodeList : public NodeList {
public:
    using Nodes = CountedVector<CountedPtr<Node>>;

    // Takes the nodes over, leaving the vector empty.
    static CountedPtr<NodeList> adopt(Nodes& nodes);

    unsigned length() override { return m_nodes.size(); }
    Node* item(unsigned index) override { return index < m_nodes.size() ? m_nodes[index].get() : nullptr; }
    Node* itemWithName(const InternedString& name) override;

private:
    StaticNodeList() = default;
    Nodes m_nodes;
};
