/*
 * Finds the script wrapper of a native object through heap records that hold the handle and a
 * state. A live record whose wrapper dies turns collected in the first weak pass, and the second
 * pass removes it and drops its reference on the native. If the map lets go of the record between
 * the passes, it turns orphaned and the second pass merely frees it.
 */
#include "WebCore/bindings/v8/WrapperMap.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMDataStore.h"
#include "engine/callback_guard.h"
#include "platform/Mutex.h"

namespace WebCore {

struct WrapperMapWeakness {
    static void secondPass(const v8::WeakCallbackInfo<WrapperRecord>& info) {
        WrapperRecord* record = info.GetParameter();
        // An orphaned record has left its table and its map may be gone, so record->map must not
        // be touched here.
        if (record->state == WrapperRecord::State::orphaned) {
            delete record;
            return;
        }
        MutexLocker lock(DOMDataStore::allStoresMutex());
        record->map->finishCollected(record);
    }
    static void firstPass(const v8::WeakCallbackInfo<WrapperRecord>& info) {
        WrapperRecord* record = info.GetParameter();
        // V8 requires the first pass to reset the handle and allows no other engine work there, so
        // the table and the native wait for the second pass.
        record->handle.Reset();
        record->state = WrapperRecord::State::collected;
        info.SetSecondPassCallback(kova::guardedOutsideScript<&secondPass>);
    }
};

WrapperMap::~WrapperMap() { clear(); }

v8::Local<v8::Object> WrapperMap::get(v8::Isolate* isolate, void* native) const {
    auto found = table_.find(native);
    // Between the two passes the entry is still in the table with an empty handle, so it counts as
    // absent.
    if (found == table_.end() || found->second->state != WrapperRecord::State::live)
        return {};
    return found->second->handle.Get(isolate);
}

void WrapperMap::makeWeak(WrapperRecord& record) {
    // The engine keeps the record's address as the callback parameter, so a record must stay
    // allocated while a callback is pending.
    record.handle.SetWeak(&record, kova::guardedOutsideScript<&WrapperMapWeakness::firstPass>,
                          v8::WeakCallbackType::kParameter);
    record.weak = true;
}

void WrapperMap::set(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper) {
    WrapperType pointerType = 0;
    if (wrapper->InternalFieldCount() > kPointerTypeField) {
        v8::Local<v8::Value> field = wrapper->GetInternalField(kPointerTypeField);
        if (field->IsInt32())
            pointerType = field.As<v8::Int32>()->Value();
    }
    // A pair the map cannot make (an allocation that failed) leaves nothing behind: no record that
    // a weak callback could reach without a table, and the native's reference given back, the
    // wrapper no longer pointing at it.
    WrapperRecord* record = nullptr;
    std::pair<Table::iterator, bool> added;
    try {
        record = new WrapperRecord;
        added = table_.emplace(native, record);
    } catch (...) {
        delete record;
        if (wrapper->InternalFieldCount() > kNativeField)
            wrapper->SetAlignedPointerInInternalField(kNativeField, nullptr);
        releaseNativeObject(pointerType, native);
        throw;
    }
    record->handle.Reset(isolate, wrapper);
    record->native = native;
    record->map = this;
    record->pointerType = pointerType;
    // Records of a node map start strong; setNodeWeakness decides about them later.
    if (kind_ != WrapperMapKind::node)
        makeWeak(*record);
    auto [slot, inserted] = added;
    // emplace keeps an existing entry. Say record A is collected and B is set for the same native:
    // B takes the slot, A's reference is dropped here, and A is orphaned so that its second pass
    // does not drop it again.
    if (!inserted) {
        WrapperRecord* old = slot->second;
        slot->second = record;
        // A collected wrapper's reference on the native is still held; drop it now.
        if (old->state == WrapperRecord::State::collected)
            owner_->derefObject(old->pointerType, old->native);
        discard(old);
    }
}

void WrapperMap::discard(WrapperRecord* record) {
    // The pending second pass still holds this pointer and will delete the record.
    if (record->state == WrapperRecord::State::collected) {
        record->state = WrapperRecord::State::orphaned;
        return;
    }
    record->handle.Reset();
    delete record;
}

void WrapperMap::forget(void* native) {
    auto found = table_.find(native);
    if (found == table_.end())
        return;
    WrapperRecord* record = found->second;
    table_.erase(found);
    discard(record);
    if (owner_)
        owner_->forgetDelayed(native);
}

void WrapperMap::clear() {
    // Emptied first, so code reached from the releases cannot disturb the loop.
    Table taken;
    taken.swap(table_);
    for (auto& [native, record] : taken) {
        releaseNativeObject(record->pointerType, native);
        discard(record);
    }
}

void WrapperMap::finishCollected(WrapperRecord* record) {
    auto found = table_.find(record->native);
    // The native's key may hold a newer record, which must keep its entry and reference.
    const bool stillOurs = found != table_.end() && found->second == record;
    if (stillOurs) {
        table_.erase(found);
        owner_->derefObject(record->pointerType, record->native);
    }
    delete record;
}

// The predicate must not add or remove entries, since the table is being walked.
void WrapperMap::setNodeWeakness(const std::function<bool(void* native)>& shouldBeWeak) {
    for (auto& [native, record] : table_) {
        if (record->state != WrapperRecord::State::live)
            continue;
        const bool weak = shouldBeWeak(native);
        if (weak && !record->weak) {
            makeWeak(*record);
        } else if (!weak && record->weak) {
            record->handle.ClearWeak();
            record->weak = false;
        }
    }
}

}  // namespace WebCore
