/*
 * Groups the three wrapper maps of one DOMData and keeps a process-wide list of the live stores. A
 * store joins the list when constructed and leaves it when destroyed, both under the registry
 * mutex, which code walking the list must hold too.
 */
#include "WebCore/bindings/v8/DOMDataStore.h"

#include <algorithm>

#include "platform/Mutex.h"

namespace WebCore {

namespace {

std::vector<DOMDataStore*>* registry = nullptr;
Mutex* registryMutex = nullptr;

}  // namespace

DOMDataStore::DOMDataStore(DOMData* owner)
    : owner_(owner),
      nodes_(WrapperMapKind::node, owner),
      domObjects_(WrapperMapKind::domObject, owner),
      activeObjects_(WrapperMapKind::activeObject, owner) {
    MutexLocker lock(allStoresMutex());
    allStores().push_back(this);
}

DOMDataStore::~DOMDataStore() {
    MutexLocker lock(allStoresMutex());
    auto& stores = allStores();
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

WrapperMap& DOMDataStore::map(WrapperMapKind kind) {
    switch (kind) {
    case WrapperMapKind::node:
        return nodes_;
    case WrapperMapKind::activeObject:
        return activeObjects_;
    // Any kind other than node or activeObject ends up at the DOM-object map.
    default:
        return domObjects_;
    }
}

std::vector<DOMDataStore*>& DOMDataStore::allStores() {
    if (!registry)
        registry = new std::vector<DOMDataStore*>;
    return *registry;
}

Mutex& DOMDataStore::allStoresMutex() {
    if (!registryMutex)
        registryMutex = new Mutex;
    return *registryMutex;
}

// Call this after the last store is gone: a later store destructor would make the accessors create
// a new list and mutex.
void DOMDataStore::releaseRegistry() {
    delete registry;
    registry = nullptr;
    delete registryMutex;
    registryMutex = nullptr;
}

}  // namespace WebCore
