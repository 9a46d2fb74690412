// Whether a node's parent chain ends at a document, remembered for the nodes found connected. A
// remembered node stays connected until a node above it, or itself, is taken out of its
// container: the document's unlink log tells which. Every node of a walk is remembered, so the
// nodes above a remembered one are remembered too, and a node taken out that is not remembered
// takes none of them with it. Over a tree that scripts change elsewhere, a chain is walked once,
// whatever its depth.
#pragma once

#include <unordered_map>
#include <vector>

class Document;
class Node;

namespace kova {

class ConnectedNodes {
public:
    bool connected(Document* document, Node* node);

private:
    // Drops what the nodes taken out since the last answer may have made untrue.
    void forgetUnlinked(Document* document);

    // A node is remembered only when each container above it belongs to the document, so that
    // none of them can let it go without this document's log seeing it. The value tells whether
    // a walk passed through the node from below: only then may remembered nodes lie below it.
    std::unordered_map<const Node*, bool> known_;
    std::vector<const Node*> unlinked_;
    // The nodes of the last walk, from the asked one up.
    std::vector<Node*> path_;
};

}  // namespace kova
