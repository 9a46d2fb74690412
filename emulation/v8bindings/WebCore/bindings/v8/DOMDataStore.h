// A store of three wrapper maps (nodes, DOM objects, active objects); every live store is listed
// in one process-wide registry so that weak callbacks and collection hooks reach all of them.
#pragma once

#include <vector>

#include "WebCore/bindings/v8/WrapperMap.h"

class Mutex;

namespace WebCore {

class DOMData;

class DOMDataStore {
public:
    explicit DOMDataStore(DOMData* owner);
    ~DOMDataStore();
    DOMDataStore(const DOMDataStore&) = delete;
    DOMDataStore& operator=(const DOMDataStore&) = delete;

    WrapperMap& nodeMap() { return nodes_; }
    WrapperMap& domObjectMap() { return domObjects_; }
    WrapperMap& activeObjectMap() { return activeObjects_; }
    WrapperMap& map(WrapperMapKind kind);
    DOMData* owner() const { return owner_; }

    // The registry and its recursive mutex, made on first use and freed by releaseAllStores.
    static std::vector<DOMDataStore*>& allStores();
    static Mutex& allStoresMutex();
    static void releaseRegistry();

private:
    DOMData* owner_;
    WrapperMap nodes_;
    WrapperMap domObjects_;
    WrapperMap activeObjects_;
};

// Releases a native by the pointer type kept in its wrapper: one reference dropped, the object
// destroyed at the last. Types without a release row release nothing.
void releaseNativeObject(WrapperType pointerType, void* native);

}  // namespace WebCore
