// Whether a node's parent chain ends at a document, remembered for nodes found connected until
// the document's tree changes. Over an unchanged tree an answer walks the part of the chain no
// walk passed before and at most kRememberEvery nodes more, so a chain is walked once, whatever
// its depth. Each walk remembers one node in kRememberEvery: after a change, when everything
// known is forgotten, walking a chain anew costs little more than its steps.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/stamped_pointer_set.h"

class Document;
class Node;

namespace kova {

class ConnectedNodes {
public:
    bool connected(Document* document, Node* node);

private:
    static constexpr size_t kRememberEvery = 16;

    // Every change that takes a node out of the tree raises the tree version of the document of
    // the container it leaves. A node is remembered only when each container above it belongs to
    // the document, so that none of them can let it go without this document's version rising.
    StampedPointerSet known_;
    int version_ = 0;
    // The nodes of the last walk, from the asked one up.
    std::vector<Node*> path_;
};

}  // namespace kova
