#include "dom/ParentChain.h"

#include "dom/ContainerNode.h"
#include "dom/PointerHashMap.h"
#include "dom/TreeChanges.h"
#include "platform/Vector.h"

namespace {

// Per thread: the host's thread and the emulation thread may work on two documents at once.
struct Jumps {
    uint64_t unlinks = 0;
    PointerHashMap<Node, Node*> to;  // a node walked to the node found above it
};
thread_local Jumps jumps;

}  // namespace

Node* ParentChain::firstInDocumentOrTop(Node* node)
{
    if (jumps.unlinks != TreeChanges::styleUnlinks()) {
        jumps.to.clear();
        jumps.unlinks = TreeChanges::styleUnlinks();
    }
    // Only nodes that may hold a style element remember jumps: every node above one may too, and
    // only such a node's leaving is counted. Below them the chain is walked plainly.
    while (!node->inDocument() && !node->mayHoldStyleElement()) {
        Node* above = node->parentNode();
        if (!above)
            return node;
        node = above;
    }
    Vector<Node*> walked;
    while (!node->inDocument()) {
        Node* above = jumps.to.get(node);
        if (!above)
            above = node->parentNode();
        if (!above)
            break;
        walked.append(node);
        node = above;
    }
    // A jump that cannot be stored costs only the walk next time.
    for (Node* below : walked)
        jumps.to.set(below, node);
    return node;
}
