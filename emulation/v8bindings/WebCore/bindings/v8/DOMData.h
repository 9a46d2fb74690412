// The DOM data of one script context owner (a page's proxy) or of a thread: its store of wrapper
// maps, and the releases that were asked for on a thread other than the one that owns it.
//
// Choosing the data: while a proxy key is current (set for each request of a page worker), both
// getCurrent and getCurrentMainThread answer that proxy's data, so each page keeps its own maps.
#pragma once

#include <unordered_map>

#include "WebCore/bindings/v8/DOMDataStore.h"
#include "platform/Threading.h"

namespace WebCore {

class DOMData {
public:
    DOMData();
    DOMData(const DOMData&) = delete;
    DOMData& operator=(const DOMData&) = delete;

    DOMDataStore& getStore() { return store_; }

    // Releases now on the owning thread, else records the release for derefDelayedObjects.
    void derefObject(WrapperType pointerType, void* native);
    void derefDelayedObjects();
    void forgetDelayed(void* native) { delayed_.erase(native); }
    size_t delayedCount() const { return delayed_.size(); }

    static DOMData& getCurrent();
    static DOMData& getCurrentMainThread();

private:
    std::unordered_map<void*, WrapperType> delayed_;
    bool delayedProcessingScheduled_ = false;
    ThreadIdentifier owningThread_;
    DOMDataStore store_;
};

// The proxy whose work the emulation thread does now; null until first set.
void setCurrentProxyKey(const void* proxy);
const void* currentProxyKey();
// The proxy is going: its data pair is dropped (its maps emptied first) and the key is reset when
// it names that proxy, so a later proxy at the same address starts afresh. Emulation thread.
void forgetProxyDOMData(const void* proxy);

// Pairs a native with its new wrapper in the current DOM-object or active-object map.
void setJSWrapperForDOMObject(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper);
void setJSWrapperForActiveDOMObject(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper);

// Context clearing: serves the deferred releases, then empties the current DOM-object and
// active-object maps and the current node map, releasing every native.
void removeAllDOMObjectsInCurrentThread();
void derefDelayedObjectsInCurrentThread(void* = nullptr);

// InitializeParser, on the host's thread: the registry, its mutex and the process-wide data.
void initializeDOMData();
// Emulation thread, before its isolate goes: every store's maps are emptied (natives released),
// and so are the template caches.
void releaseBindingsEngineObjects();

// Installs the collection hooks on the isolate: before each collection, node wrappers of lone
// detached nodes (no document, parent or children; not img) become weak and all others strong.
void installWrapperGCHooks(v8::Isolate* isolate);

}  // namespace WebCore
