#include "engine/host_bindings.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace kova {

namespace {

using Handle = v8::Global<v8::Object>;
using Handles = std::unordered_map<const Handle*, std::unique_ptr<Handle>>;

// Per isolate, so that a new cycle never touches the handles of an isolate left to an abandoned
// emulation thread; each isolate's handles are made and collected on its own thread.
// An isolate's handles, and the slots of those the collector took: the host may still hold them.
struct Bindings {
    Handles live;
    std::unordered_set<const void*> collectedSlots;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<v8::Isolate*, Bindings> byIsolate;
};

const void* slotOf(const Handle& handle) {
    const void* slot;
    std::memcpy(&slot, static_cast<const void*>(&handle), sizeof slot);
    return slot;
}

Table& table() {
    static auto* kept = new Table();
    return *kept;
}

void onCollected(const v8::WeakCallbackInfo<Handle>& info) {
    std::lock_guard<std::mutex> lock(table().mutex);
    Bindings& bindings = table().byIsolate[info.GetIsolate()];
    bindings.collectedSlots.insert(slotOf(*info.GetParameter()));
    bindings.live.erase(info.GetParameter());
}

}  // namespace

void* HostBindings::bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    auto handle = std::make_unique<Handle>(isolate, object);
    handle->SetWeak(handle.get(), onCollected, v8::WeakCallbackType::kParameter);
    const void* slot = slotOf(*handle);
    std::lock_guard<std::mutex> lock(table().mutex);
    Bindings& bindings = table().byIsolate[isolate];
    bindings.collectedSlots.erase(slot);  // the engine reuses the slots it frees
    bindings.live.emplace(handle.get(), std::move(handle));
    return const_cast<void*>(slot);
}

bool HostBindings::collected(v8::Isolate* isolate, const void* slot) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().byIsolate.find(isolate);
    return it != table().byIsolate.end() && it->second.collectedSlots.count(slot);
}

void HostBindings::releaseAll(v8::Isolate* isolate) {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().byIsolate.erase(isolate);
}

}  // namespace kova
