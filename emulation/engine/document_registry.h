// The documents the host holds, from CreateDocument to ReleaseDocument: one counted reference per
// document, looked up by pointer value, and one on every node handed out for it, so that a handle
// the host got stays valid until the document's release whatever the scripts did to the tree.
#pragma once

#include <map>
#include <unordered_map>

#include "dom/Document.h"
#include "lumo64.h"

namespace kova {

class DocumentRegistry {
public:
    // Holds the document, replacing what was held for the same pointer.
    void add(Document* document) { documents_[handle(document)] = Entry{ document, {} }; }
    // The registered document, or null.
    Document* find(LumoDocument* document) const {
        auto entry = document ? documents_.find(document) : documents_.end();
        return entry == documents_.end() ? nullptr : entry->second.document.get();
    }
    size_t count(LumoDocument* document) const { return find(document) ? 1 : 0; }
    // Drops the registry's references: the nodes handed out for the document first, then the
    // document itself, which is destroyed when nothing else holds it.
    void erase(LumoDocument* document) { documents_.erase(document); }

    // Holds node, handed to the host as handedOut, until the document's release, and returns
    // handedOut; null when node is null or the document is not registered (any more).
    template <typename Handle>
    Handle* handOut(LumoDocument* document, Handle* handedOut, Node* node) {
        auto entry = documents_.find(document);
        if (!node || entry == documents_.end())
            return nullptr;
        entry->second.handedOut.emplace(handedOut, node);
        return handedOut;
    }
    // The node behind a handle handed out for a registered document (and that document), or null.
    Node* held(const void* handedOut, LumoDocument** holder = nullptr) const {
        for (const auto& [document, entry] : documents_) {
            auto node = entry.handedOut.find(handedOut);
            if (node == entry.handedOut.end())
                continue;
            if (holder)
                *holder = document;
            return node->second.get();
        }
        return nullptr;
    }

    static LumoDocument* handle(Document* document) { return reinterpret_cast<LumoDocument*>(document); }

private:
    struct Entry {
        CountedPtr<Document> document;
        // Declared after the document, so released before it.
        std::unordered_map<const void*, CountedPtr<Node>> handedOut;
    };
    std::map<LumoDocument*, Entry> documents_;
};

}  // namespace kova
