#include "engine/document_registry.h"

#include <atomic>
#include <cstdint>

namespace kova {

namespace {

// Numbers rise for the whole process, across library cycles; the high bit sets them apart from
// the worker handles' numbers.
void* newHandle() {
    static std::atomic<uint64_t> last{0};
    return reinterpret_cast<void*>((uint64_t{1} << 62) | ++last);
}

}  // namespace

LumoDocument* DocumentRegistry::add(Document* document) {
    auto* handle = static_cast<LumoDocument*>(newHandle());
    auto added = documents_.emplace(handle, Entry{ document, {}, {} }).first;
    try {
        handOutIn(handle, added->second, document);  // the document's handle is its root node's too
    } catch (...) {
        documents_.erase(added);
        throw;
    }
    return handle;
}

Document* DocumentRegistry::find(LumoDocument* document) const {
    auto entry = document ? documents_.find(document) : documents_.end();
    return entry == documents_.end() ? nullptr : entry->second.document.get();
}

void DocumentRegistry::erase(LumoDocument* document) {
    auto found = documents_.find(document);
    if (found == documents_.end())
        return;
    // Taken out first: what the releases below run sees the document as released already.
    Entry entry = std::move(found->second);
    documents_.erase(found);
    for (const auto& handed : entry.handles)
        nodes_.erase(handed.second);
}

void* DocumentRegistry::handOutIn(LumoDocument* document, Entry& entry, Node* node) {
    if (!node)
        return nullptr;
    auto handed = entry.handles.find(node);
    if (handed != entry.handles.end())
        return handed->second;
    void* handle = node == entry.document.get() ? static_cast<void*>(document) : newHandle();
    auto held = nodes_.emplace(handle, HeldNode{ node, document, &entry }).first;
    try {
        entry.handles.emplace(node, handle);
    } catch (...) {
        nodes_.erase(held);  // a node held must be found by its document's release
        throw;
    }
    return handle;
}

Node* DocumentRegistry::held(const void* handedOut) const {
    auto node = handedOut ? nodes_.find(handedOut) : nodes_.end();
    return node == nodes_.end() ? nullptr : node->second.node.get();
}

bool DocumentRegistry::inDocument(const void* handedOut) {
    auto node = handedOut ? nodes_.find(handedOut) : nodes_.end();
    if (node == nodes_.end())
        return false;
    Entry& entry = *node->second.entry;
    return entry.connected.connected(entry.document.get(), node->second.node.get());
}

}  // namespace kova
