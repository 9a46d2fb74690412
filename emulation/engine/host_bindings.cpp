#include "engine/host_bindings.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace kova {

namespace {

using Handle = v8::Global<v8::Object>;

// Emulation thread only: binding and the weak callbacks both run there.
std::unordered_map<const Handle*, std::unique_ptr<Handle>>& handles() {
    static auto* kept = new std::unordered_map<const Handle*, std::unique_ptr<Handle>>();
    return *kept;
}

void collected(const v8::WeakCallbackInfo<Handle>& info) { handles().erase(info.GetParameter()); }

}  // namespace

void* HostBindings::bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    auto handle = std::make_unique<Handle>(isolate, object);
    handle->SetWeak(handle.get(), collected, v8::WeakCallbackType::kParameter);
    void* slot;
    std::memcpy(&slot, static_cast<const void*>(handle.get()), sizeof slot);
    handles().emplace(handle.get(), std::move(handle));
    return slot;
}

void HostBindings::releaseAll() { handles().clear(); }

}  // namespace kova
