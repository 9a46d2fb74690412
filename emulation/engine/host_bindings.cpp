#include "engine/host_bindings.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kova {

namespace {

using Handle = v8::Global<v8::Object>;
using Handles = std::unordered_map<const Handle*, std::unique_ptr<Handle>>;

// Per isolate, so that a new cycle never touches the handles of an isolate left to an abandoned
// emulation thread; each isolate's handles are made and collected on its own thread.
struct Table {
    std::mutex mutex;
    std::unordered_map<v8::Isolate*, Handles> byIsolate;
};

Table& table() {
    static auto* kept = new Table();
    return *kept;
}

void collected(const v8::WeakCallbackInfo<Handle>& info) {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().byIsolate[info.GetIsolate()].erase(info.GetParameter());
}

}  // namespace

void* HostBindings::bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    auto handle = std::make_unique<Handle>(isolate, object);
    handle->SetWeak(handle.get(), collected, v8::WeakCallbackType::kParameter);
    void* slot;
    std::memcpy(&slot, static_cast<const void*>(handle.get()), sizeof slot);
    std::lock_guard<std::mutex> lock(table().mutex);
    table().byIsolate[isolate].emplace(handle.get(), std::move(handle));
    return slot;
}

void HostBindings::releaseAll(v8::Isolate* isolate) {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().byIsolate.erase(isolate);
}

}  // namespace kova
