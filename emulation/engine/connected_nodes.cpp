/*
 * Answers whether a node hangs under a document by climbing its parents until the document or a
 * remembered node, after first discarding what the unlink log makes doubtful. Only chains that
 * reach the document are remembered.
 */
#include "engine/connected_nodes.h"

#include "dom/ContainerNode.h"
#include "dom/Document.h"

namespace kova {

void ConnectedNodes::forgetUnlinked(Document* document) {
    if (!document->unlinkLog().take(unlinked_)) {
        known_.clear();
        return;
    }
    for (const Node* node : unlinked_) {
        auto found = known_.find(node);
        if (found == known_.end())
            continue;
        // Remembered nodes may lie below this one and the map cannot list them, so all go.
        if (found->second) {
            known_.clear();
            return;
        }
        known_.erase(found);
    }
}

bool ConnectedNodes::connected(Document* document, Node* node) {
    forgetUnlinked(document);
    path_.clear();
    Node* top = node;
    auto known = known_.end();
    while (top && top != document && (known = known_.find(top)) == known_.end()) {
        path_.push_back(top);
        top = top->parentNode();
    }
    if (!top)
        return false;
    if (known != known_.end() && !path_.empty())
        known->second = true;
    // From the top down, while every container above is the document's (those above a
    // remembered node are).
    bool ownedAbove = top->document() == document;
    for (size_t fromTop = 0; fromTop < path_.size() && ownedAbove; ++fromTop) {
        const size_t index = path_.size() - 1 - fromTop;
        Node* walked = path_[index];
        // Index 0 is the asked node, with nothing walked below it: a three-node path stores true,
        // true, false from the top.
        known_.emplace(walked, index > 0);
        ownedAbove = walked->document() == document;
    }
    return true;
}

}  // namespace kova
