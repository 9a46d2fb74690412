/*
 * Keeps one entry per worker, each with a list of holders in the order they were added, all behind
 * one mutex. Script objects store a holder's raw address, so a holder must stay registered while
 * scripts can still reach its object; releaseWorker ends that for the whole worker at once.
 */
#include "activex/generic_object_register.h"

#include <algorithm>

#include "activex/generic_object.h"
#include "events/host_events.h"

namespace kova {

GenericObjectRegister& GenericObjectRegister::instance() {
    static GenericObjectRegister objects;
    return objects;
}

// The caller must hold mutex_, also while it uses the iterator.
std::list<GenericObjectRegister::Entry>::iterator GenericObjectRegister::findEntry(JSScriptWorker* worker) {
    return std::find_if(entries_.begin(), entries_.end(), [worker](const Entry& entry) { return entry.worker == worker; });
}

int GenericObjectRegister::countForWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto entry = findEntry(worker);
    return entry == entries_.end() ? 0 : static_cast<int>(entry->registrations.size());
}

int GenericObjectRegister::add(JSScriptWorker* worker, GenericHolder* holder) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker || !holder)
        return -1;
    auto entry = findEntry(worker);
    if (entry == entries_.end()) {
        entries_.push_back({worker, {{holder, releaseHolder}}});
        return 0;
    }
    auto& registrations = entry->registrations;
    // A holder listed twice would be deleted twice by releaseWorker.
    if (std::any_of(registrations.begin(), registrations.end(),
                    [holder](const Registration& r) { return r.holder == holder; }))
        return -1;
    const size_t before = registrations.size();
    registrations.push_back({holder, releaseHolder});
    KOVA_LOG(1, "V8HeapGenericObjectRegister") << "Current Worker's Generic object list size: " << before;
    return 0;
}

int GenericObjectRegister::releaseWorker(JSScriptWorker* worker) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker)
        return -1;
    auto entry = findEntry(worker);
    if (entry == entries_.end())
        return -1;
    // Children are added after the parent whose raw pointer they keep, so newest first frees them
    // before it. The mutex is held throughout, so a release must not call back into the register.
    for (auto it = entry->registrations.rbegin(); it != entry->registrations.rend(); ++it)
        it->release(it->holder);
    entries_.erase(entry);
    return 0;
}

void GenericObjectRegister::releaseHolder(GenericHolder* holder) {
    holder->reset();
    delete holder;
}

}  // namespace kova
