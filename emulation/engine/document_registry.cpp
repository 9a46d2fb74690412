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
    void* handle = newHandle();
    documents_.emplace(handle, Entry{ document, {}, {} });
    return static_cast<LumoDocument*>(handle);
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
    nodes_.emplace(handle, HeldNode{ node, document, &entry });
    entry.handles.emplace(node, handle);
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
