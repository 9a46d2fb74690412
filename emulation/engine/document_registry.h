// The documents the host holds, from CreateDocument to ReleaseDocument: one counted reference per
// document, looked up by pointer value.
#pragma once

#include <map>

#include "dom/Document.h"
#include "lumo64.h"

namespace kova {

class DocumentRegistry {
public:
    // Holds the document, replacing the reference held for the same pointer.
    void add(Document* document) { documents_[handle(document)] = document; }
    // The registered document, or null.
    Document* find(LumoDocument* document) const {
        auto entry = document ? documents_.find(document) : documents_.end();
        return entry == documents_.end() ? nullptr : entry->second.get();
    }
    size_t count(LumoDocument* document) const { return find(document) ? 1 : 0; }
    // Drops the registry's reference, which destroys the document when it was the last.
    void erase(LumoDocument* document) { documents_.erase(document); }

    static LumoDocument* handle(Document* document) { return reinterpret_cast<LumoDocument*>(document); }

private:
    std::map<LumoDocument*, CountedPtr<Document>> documents_;
};

}  // namespace kova
