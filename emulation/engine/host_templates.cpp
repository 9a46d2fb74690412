/*
 * Keeps one process-wide table, under a mutex, of template slots and their states. Each operation
 * reaches it through current(), which empties it when the template generation has changed, so an
 * address reused in a later isolate starts as unknown.
 */
#include "engine/host_templates.h"

#include <mutex>
#include <unordered_map>

#include "thread/emulate_thread.h"

namespace kova {

namespace {

struct Table {
    std::mutex mutex;
    int generation = 0;
    std::unordered_map<const void*, HostTemplates::State> bySlot;

    // The slots of the current isolate; those of an earlier one are dropped first.
    std::unordered_map<const void*, HostTemplates::State>& current() {
        // The caller must hold the mutex, as this may clear the map.
        const int now = V8EmulateThread::templateGeneration();
        if (generation != now) {
            generation = now;
            bySlot.clear();
        }
        return bySlot;
    }
};

Table& table() {
    static auto* kept = new Table();
    return *kept;
}

}  // namespace

void HostTemplates::add(const void* slot) {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().current()[slot] = State::kConfigurable;
}

HostTemplates::State HostTemplates::state(const void* slot) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto& slots = table().current();
    auto it = slots.find(slot);
    return it == slots.end() ? State::kUnknown : it->second;
}

void HostTemplates::markInstantiated(const void* slot) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto& slots = table().current();
    auto it = slots.find(slot);
    // Found by find, not by [], so that marking an unknown slot does not add it.
    if (it != slots.end())
        it->second = State::kInstantiated;
}

}  // namespace kova
