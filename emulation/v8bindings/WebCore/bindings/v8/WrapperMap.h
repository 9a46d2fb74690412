// A weak map from native object to its wrapper. Each entry is a record that the engine's two-pass
// weak callback receives: the first pass resets the handle and marks the record (a lookup then
// treats it as absent), the second removes the entry if it is still that record and releases the
// native through the owning DOM data.
#pragma once

#include <v8.h>

#include <functional>
#include <unordered_map>

#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

class DOMData;
class WrapperMap;

struct WrapperRecord {
    enum class State { live, collected, orphaned };
    v8::Global<v8::Object> handle;
    void* native = nullptr;
    WrapperType pointerType = 0;
    WrapperMap* map = nullptr;
    State state = State::live;
    bool weak = false;
};

class WrapperMap {
public:
    WrapperMap(WrapperMapKind kind, DOMData* owner) : kind_(kind), owner_(owner) {}
    // Releases what is left (the isolate must still be alive when anything is).
    ~WrapperMap();
    WrapperMap(const WrapperMap&) = delete;
    WrapperMap& operator=(const WrapperMap&) = delete;

    // The live wrapper of the native, or empty.
    v8::Local<v8::Object> get(v8::Isolate* isolate, void* native) const;
    // Pairs native and wrapper; the pointer type is read from the wrapper's field 0. DOM-object and
    // active-object entries are weak at once; node entries start strong (see setNodeWeakness).
    // The entry takes the reference the caller holds on the native; a set that throws (an
    // allocation that failed) releases it and clears the wrapper's native field.
    void set(v8::Isolate* isolate, void* native, v8::Local<v8::Object> wrapper);
    // Removes the entry and its handle without releasing the native.
    void forget(void* native);
    // Takes the table out, then releases every native at once and drops every handle; no weak
    // callback follows for them.
    void clear();
    size_t size() const { return table_.size(); }

    // Node maps: the garbage-collection prologue makes an entry weak or strong.
    void setNodeWeakness(const std::function<bool(void* native)>& shouldBeWeak);

private:
    friend struct WrapperMapWeakness;
    typedef std::unordered_map<void*, WrapperRecord*> Table;

    void makeWeak(WrapperRecord& record);
    void finishCollected(WrapperRecord* record);
    // Drops a record that leaves the table; one whose second pass is pending is left to it.
    static void discard(WrapperRecord* record);

    WrapperMapKind kind_;
    DOMData* owner_;
    Table table_;
};

}  // namespace WebCore
