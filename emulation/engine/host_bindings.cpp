#include "engine/host_bindings.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/callback_guard.h"
#include "engine/cell_arena.h"

namespace kova {

namespace {

// One bound object: the library's weak handle and the host's cell.
struct Binding {
    v8::Global<v8::Object> handle;
    uintptr_t* cell;
};

// Per isolate, so that a new cycle never touches the handles of an isolate left to an abandoned
// emulation thread; each isolate's handles are made and collected on its own thread.
struct Bindings {
    CellArena cells;
    std::unordered_map<const void*, std::unique_ptr<Binding>> live;  // by cell
};

struct Table {
    std::mutex mutex;
    std::unordered_map<v8::Isolate*, Bindings> byIsolate;
};

Table& table() {
    static auto* kept = new Table();
    return *kept;
}

// The cell takes what the handle's slot holds: the object's current address.
void mirror(const Binding& binding) {
    const uintptr_t* slot;
    std::memcpy(&slot, static_cast<const void*>(&binding.handle), sizeof slot);
    *binding.cell = *slot;
}

void onCollected(const v8::WeakCallbackInfo<Binding>& info) {
    Binding* binding = info.GetParameter();
    binding->handle.Reset();
    std::lock_guard<std::mutex> lock(table().mutex);
    Bindings& bindings = table().byIsolate[info.GetIsolate()];
    bindings.cells.giveBack(binding->cell);
    bindings.live.erase(binding->cell);
}

// After every collection: the objects it moved.
void afterCollection(v8::Isolate* isolate, v8::GCType, v8::GCCallbackFlags, void*) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().byIsolate.find(isolate);
    if (it == table().byIsolate.end())
        return;
    for (const auto& [cell, binding] : it->second.live)
        mirror(*binding);
}

}  // namespace

void* HostBindings::bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto [it, first] = table().byIsolate.try_emplace(isolate);
    if (first)
        isolate->AddGCEpilogueCallback(guardedOutsideScript<&afterCollection>);
    Bindings& bindings = it->second;
    uintptr_t* cell = bindings.cells.take();
    if (!cell)
        return nullptr;
    auto binding = std::make_unique<Binding>();
    binding->cell = cell;
    binding->handle.Reset(isolate, object);
    binding->handle.SetWeak(binding.get(), guardedOutsideScript<&onCollected>, v8::WeakCallbackType::kParameter);
    mirror(*binding);
    bindings.live.emplace(cell, std::move(binding));
    return cell;
}

bool HostBindings::collected(v8::Isolate* isolate, const void* slot) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().byIsolate.find(isolate);
    return it != table().byIsolate.end() && it->second.cells.owns(slot) && !it->second.live.count(slot);
}

void HostBindings::releaseAll(v8::Isolate* isolate) {
    std::lock_guard<std::mutex> lock(table().mutex);
    if (table().byIsolate.erase(isolate))
        isolate->RemoveGCEpilogueCallback(guardedOutsideScript<&afterCollection>);
}

}  // namespace kova
