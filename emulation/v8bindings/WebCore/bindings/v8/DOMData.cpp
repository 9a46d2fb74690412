/*
 * Finds the DOMData that serves the caller and runs the releases and clearing of the wrappers it
 * holds. A current proxy key selects an entry in one of two lists, by thread; without a key, the
 * main thread shares one process-wide object and other threads each reach their own through a
 * thread-specific slot. Releases asked for off the owning thread are queued in the DOMData until
 * derefDelayedObjects serves them. Walks over all stores, before a collection or at shutdown, hold
 * the store registry's mutex.
 */
#include "WebCore/bindings/v8/DOMData.h"

#include <memory>
#include <utility>
#include <vector>

#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"
#include "engine/callback_guard.h"
#include "dom/Node.h"
#include "platform/MainThread.h"
#include "platform/Mutex.h"
#include "platform/StaticDestructors.h"
#include "platform/ThreadSpecificKeys.h"

namespace WebCore {

namespace {

// Serves as an identity only: it is stored and compared here, never dereferenced.
const void* proxyKey = nullptr;

struct ProxyList {
    Mutex mutex;
    std::vector<std::pair<const void*, std::unique_ptr<DOMData>>> pairs;
};

struct ProcessDOMData {
    ProxyList mainThreadList;
    ProxyList childThreadList;
    std::unique_ptr<DOMData> processMainThreadData;
    // Per-thread data of threads without a current proxy; the key's slot holds a pointer into it.
    Mutex threadDataMutex;
    // Held through unique_ptr so that a growing vector moves the owners and not the data, whose
    // addresses the thread slots keep.
    std::vector<std::unique_ptr<DOMData>> threadData;
    ThreadSpecificKey threadKey = -1;
};

ProcessDOMData* processData = nullptr;

// Deleting the data runs the store destructors, which unregister through the registry and its
// mutex, so the registry has to go last.
void destroyProcessDOMData(void*) {
    delete processData;
    processData = nullptr;
    DOMDataStore::releaseRegistry();
}

// Made on first use; the static-destructor registry frees it with the store registry.
ProcessDOMData& processDOMData() {
    if (!processData) {
        processData = new ProcessDOMData;
        registerStaticDestructor(processData, destroyProcessDOMData);
    }
    return *processData;
}

DOMData& dataOfProxy(ProxyList& list) {
    {
        MutexLocker lock(list.mutex);
        for (auto& [proxy, data] : list.pairs) {
            if (proxy == proxyKey)
                return *data;
        }
    }
    // Made while the list is unlocked, because the constructor of its store takes the registry
    // mutex. The reference returned stays good when the vector grows, since only the owning
    // pointers move.
    auto made = std::make_unique<DOMData>();
    DOMData& result = *made;
    MutexLocker lock(list.mutex);
    list.pairs.emplace_back(proxyKey, std::move(made));
    return result;
}

DOMData& dataOfThisThread() {
    ProcessDOMData& process = processDOMData();
    {
        MutexLocker lock(process.threadDataMutex);
        if (process.threadKey < 0)
            process.threadKey = createThreadSpecificKey();
    }
    // The slot is private to the calling thread, so reading it needs no lock; a thread's first
    // call finds it null and fills it below.
    if (void* existing = threadSpecificValue(process.threadKey))
        return *static_cast<DOMData*>(existing);
    auto made = std::make_unique<DOMData>();
    DOMData& result = *made;
    setThreadSpecificValue(process.threadKey, &result);
    MutexLocker lock(process.threadDataMutex);
    process.threadData.push_back(std::move(made));
    return result;
}

void emptyStore(DOMDataStore& store) {
    store.domObjectMap().clear();
    store.activeObjectMap().clear();
    store.nodeMap().clear();
}

bool isImgElement(Node* node) { return node->isElementNode() && node->localName() == "img"; }

// Lone detached nodes can go with their wrapper; any other node wrapper stays while its context does.
bool nodeWrapperMayBeCollected(void* native) {
    auto* node = static_cast<Node*>(native);
    return !node->inDocument() && !node->parentNode() && !node->firstChild() && !isImgElement(node);
}

void gcPrologue(v8::Isolate*, v8::GCType, v8::GCCallbackFlags) {
    MutexLocker lock(DOMDataStore::allStoresMutex());
    // Weakness is worked out afresh each time, so a node put into a tree since the last collection
    // is strong again before the collector looks at its wrapper.
    for (DOMDataStore* store : DOMDataStore::allStores())
        store->nodeMap().setNodeWeakness(nodeWrapperMayBeCollected);
}

}  // namespace

// The constructing thread becomes the owner, the one on which derefObject releases at once.
// Constructing the store also enters it in the registry.
DOMData::DOMData() : owningThread_(currentThread()), store_(this) {}

void DOMData::derefObject(WrapperType pointerType, void* native) {
    if (currentThread() == owningThread_) {
        releaseNativeObject(pointerType, native);
        return;
    }
    // Keyed by native, so one asked for twice before the queue is served has a single entry, with
    // the later pointer type.
    delayed_[native] = pointerType;
    if (delayedProcessingScheduled_)
        return;
    delayedProcessingScheduled_ = true;
    if (isMainThread())
        callOnMainThread(derefDelayedObjectsInCurrentThread, nullptr);
}

void DOMData::derefDelayedObjects() {
    MutexLocker lock(DOMDataStore::allStoresMutex());
    delayedProcessingScheduled_ = false;
    std::unordered_map<void*, WrapperType> taken;
    // Swapped out before any release runs, so that a release which queues another native fills the
    // emptied map and does not disturb the loop. The flag is cleared first for the same reason.
    taken.swap(delayed_);
    for (auto& [native, pointerType] : taken)
        releaseNativeObject(pointerType, native);
}

DOMData& DOMData::getCurrentMainThread() {
    ProcessDOMData& process = processDOMData();
    if (proxyKey)
        return dataOfProxy(process.mainThreadList);
    MutexLocker lock(process.mainThreadList.mutex);
    if (!process.processMainThreadData)
        process.processMainThreadData = std::make_unique<DOMData>();
    return *process.processMainThreadData;
}

DOMData& DOMData::getCurrent() {
    if (isMainThread())
        return getCurrentMainThread();
    // Off the main thread a proxy has two sets of data: this one from the child list, and the
    // main-list one that getCurrentMainThread still answers.
    if (proxyKey)
        return dataOfProxy(processDOMData().childThreadList);
    return dataOfThisThread();
}

void setCurrentProxyKey(const void* proxy) { proxyKey = proxy; }
const void* currentProxyKey() { return proxyKey; }

void forgetProxyDOMData(const void* proxy) {
    if (!processData)
        return;
    for (ProxyList* list : {&processData->mainThreadList, &processData->childThreadList}) {
        // Entries are moved out under the lock and emptied after it is dropped, since a release
        // that looked up its data through dataOfProxy would need the same mutex.
        std::vector<std::unique_ptr<DOMData>> dropped;
        {
            MutexLocker lock(list->mutex);
            auto& pairs = list->pairs;
            for (auto it = pairs.begin(); it != pairs.end();) {
                if (it->first == proxy) {
                    dropped.push_back(std::move(it->second));
                    it = pairs.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& data : dropped) {
            data->derefDelayedObjects();
            emptyStore(data->getStore());
        }
    }
    if (proxyKey == proxy)
        proxyKey = nullptr;
}

void setJSWrapperForDOMObject(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper) {
    DOMData::getCurrent().getStore().domObjectMap().set(isolate, native, wrapper);
}

void setJSWrapperForActiveDOMObject(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper) {
    DOMData::getCurrent().getStore().activeObjectMap().set(isolate, native, wrapper);
}

void derefDelayedObjectsInCurrentThread(void*) { DOMData::getCurrent().derefDelayedObjects(); }

void removeAllDOMObjectsInCurrentThread() {
    DOMData& current = DOMData::getCurrent();
    current.derefDelayedObjects();
    current.getStore().domObjectMap().clear();
    current.getStore().activeObjectMap().clear();
    // Nodes are cleared in the main-thread data, which off the main thread is a different object
    // from `current`.
    DOMData::getCurrentMainThread().getStore().nodeMap().clear();
}

// Called for their side effects: each accessor makes its object on first use. The registry and its
// mutex are created without a lock, so they must exist before a second thread can ask for them.
void initializeDOMData() {
    DOMDataStore::allStores();
    DOMDataStore::allStoresMutex();
    DOMData::getCurrentMainThread();
    DOMData::getCurrent();
}

void releaseBindingsEngineObjects() {
    {
        // derefDelayedObjects takes this mutex again on the same thread, so the loop depends on
        // Mutex letting its holder relock it.
        MutexLocker lock(DOMDataStore::allStoresMutex());
        // A copy, so that a store registered during the releases cannot invalidate the iteration.
        std::vector<DOMDataStore*> stores = DOMDataStore::allStores();
        for (DOMDataStore* store : stores) {
            store->owner()->derefDelayedObjects();
            emptyStore(*store);
        }
    }
    V8DOMWindowShadow::resetTemplate();
    resetTemplateCaches();
}

void installWrapperGCHooks(v8::Isolate* isolate) {
    isolate->AddGCPrologueCallback(kova::guardedOutsideScript<&gcPrologue>);
}

}  // namespace WebCore
