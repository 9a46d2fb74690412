// The documents the host holds, from CreateDocument to ReleaseDocument, and the nodes handed out
// for each, held (one counted reference each) until the document's release whatever the scripts
// did to the tree. Every handle is a number that no other document or node of the process gets,
// never an address, looked up among the live ones in hash tables: a handle let go is simply not
// found, whatever is made later, nothing is kept of it, and a lookup costs the same however many
// documents are live.
#pragma once

#include <unordered_map>

#include "dom/Document.h"
#include "engine/connected_nodes.h"
#include "lumo64.h"

namespace kova {

class DocumentRegistry {
public:
    // Holds the document under a new handle, which is also its root node's handle.
    LumoDocument* add(Document* document);
    // The held document, or null.
    Document* find(LumoDocument* document) const;
    // Drops the registry's references: the nodes handed out for the document first, then the
    // document itself, which is destroyed when nothing else holds it.
    void erase(LumoDocument* document);

    // The handle of node, held for the document until its release (the same handle each time it
    // is handed out); null when node is null or the document is not held (any more).
    template <typename Handle>
    Handle* handOut(LumoDocument* document, Node* node) {
        auto entry = documents_.find(document);
        return entry == documents_.end() ? nullptr : static_cast<Handle*>(handOutIn(document, entry->second, node));
    }
    // The same for the node step gives from a held node, for that node's document; null when
    // the handle is not held.
    template <typename Step>
    LumoNode* handOutFrom(const void* handedOut, Step step) {
        auto from = handedOut ? nodes_.find(handedOut) : nodes_.end();
        if (from == nodes_.end())
            return nullptr;
        const HeldNode& held = from->second;
        return static_cast<LumoNode*>(handOutIn(held.holder, *held.entry, step(held.node.get())));
    }
    // The node behind a handle handed out for a held document, or null.
    Node* held(const void* handedOut) const;
    // Whether a held node's parent chain ends at its document.
    bool inDocument(const void* handedOut);

private:
    struct Entry {
        CountedPtr<Document> document;
        // The handle each node was handed out under.
        std::unordered_map<const Node*, void*> handles;
        ConnectedNodes connected;
    };
    struct HeldNode {
        CountedPtr<Node> node;
        LumoDocument* holder;
        Entry* entry;  // the holder's, erased after its nodes
    };

    void* handOutIn(LumoDocument* document, Entry& entry, Node* node);

    std::unordered_map<const void*, Entry> documents_;
    // Declared after the documents, so released before them.
    std::unordered_map<const void*, HeldNode> nodes_;
};

}  // namespace kova
