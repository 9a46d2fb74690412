#include "engine/connected_nodes.h"

#include "dom/ContainerNode.h"
#include "dom/Document.h"

namespace kova {

bool ConnectedNodes::connected(Document* document, Node* node) {
    if (version_ != document->domTreeVersion()) {
        known_.clear();
        version_ = document->domTreeVersion();
    }
    path_.clear();
    Node* top = node;
    while (top && top != document && !known_.contains(top)) {
        path_.push_back(top);
        top = top->parentNode();
    }
    if (!top)
        return false;
    // From the top down, one node in kRememberEvery, the first below the top among them, while
    // every container above is the document's (those above a remembered node are): each walked
    // node then has a remembered one at most kRememberEvery steps up.
    bool ownedAbove = top->document() == document;
    for (size_t fromTop = 0; fromTop < path_.size() && ownedAbove; ++fromTop) {
        Node* walked = path_[path_.size() - 1 - fromTop];
        if (fromTop % kRememberEvery == 0)
            known_.insert(walked);
        ownedAbove = walked->document() == document;
    }
    return true;
}

}  // namespace kova
