/*
 * Keeps one body per distinct text in a power-of-two array of slots. An add wraps its input in a
 * key type that supplies the hash, the comparison and the new entry; addKey makes room, probes
 * with lookup, and either references the entry found or stores a new one. Removal leaves a marker
 * in the slot, and rehash later drops the markers while growing, shrinking or rebuilding the
 * array. Probes end only at a null slot, so at least one must always remain.
 */
#include "platform/InternedStringTable.h"

#include <cstring>
#include <new>

#include "platform/HeapAllocation.h"
#include "platform/StringData.h"
#include "platform/StringHasher.h"

namespace {
// Marks a slot whose entry was removed. Unlike null it does not end a probe, so entries stored
// further along the same path stay reachable.
StringData* const kDeletedSlot = reinterpret_cast<StringData*>(~uintptr_t(0));
constexpr int kMinimumTableSize = 64;

bool isLive(const StringData* slot) {
    return slot && slot != kDeletedSlot;
}

unsigned doubleHash(unsigned hash) {
    unsigned k = (hash >> 23) + ~hash;
    k ^= k << 12;
    k ^= k >> 7;
    k ^= k << 2;
    k ^= k >> 20;
    // An odd step shares no factor with the power-of-two table size, so a probe visits every slot
    // before it repeats one.
    return k | 1;
}

// Lookup keys: a body, a run of code units, or a run of bytes.
struct BodyKey {
    StringData* body;
    unsigned hash() const { return body->hash(); }
    bool matches(StringData* entry) const {
        return entry == body || (entry->length() == body->length() &&
                                 !std::memcmp(entry->characters(), body->characters(), body->length() * sizeof(Utf16Unit)));
    }
    // The caller's body becomes the entry itself. The added reference is the caller's; the table
    // keeps none.
    StringData* make() const {
        body->setInInternedTable(true);
        body->ref();
        return body;
    }
};

struct UnitsKey {
    const Utf16Unit* characters;
    unsigned length;
    unsigned hashValue;
    unsigned hash() const { return hashValue; }
    bool matches(StringData* entry) const {
        return entry->length() == length && !std::memcmp(entry->characters(), characters, length * sizeof(Utf16Unit));
    }
    StringData* make() const { return StringData::createWithHash(characters, length, hashValue); }
};

struct BytesKey {
    const char* bytes;
    unsigned length;
    unsigned hashValue;
    unsigned hash() const { return hashValue; }
    bool matches(StringData* entry) const {
        if (entry->length() != length)
            return false;
        const Utf16Unit* units = entry->characters();
        for (unsigned i = 0; i < length; ++i) {
            // Without the cast a byte such as 0xE9 could be negative where char is signed, and
            // would never equal the unit 0x00E9.
            if (units[i] != static_cast<unsigned char>(bytes[i]))
                return false;
        }
        return true;
    }
    StringData* make() const { return StringData::createWithHash(bytes, length, hashValue); }
};

// Only this very body.
struct IdentityKey {
    // Compared by address, so removing a body cannot take out another one with the same
    // characters.
    StringData* body;
    unsigned hash() const { return body->hash(); }
    bool matches(StringData* entry) const { return entry == body; }
};
}  // namespace

InternedStringTable::~InternedStringTable() {
    heapFree(slots_);
}

template <typename Key>
StringData** InternedStringTable::lookup(const Key& key, StringData*** deletedSlot) {
    if (!slots_)
        return nullptr;
    unsigned hash = key.hash();
    unsigned index = hash & tableSizeMask_;
    unsigned step = 0;
    while (true) {
        StringData** slot = slots_ + index;
        if (!*slot)
            return slot;
        if (*slot == kDeletedSlot) {
            // Remembered for reuse, but the search goes on, since the key may still be stored
            // beyond this slot.
            if (deletedSlot)
                *deletedSlot = slot;
        } else if (key.matches(*slot)) {
            return slot;
        }
        if (!step)
            step = doubleHash(hash);
        index = (index + step) & tableSizeMask_;
    }
}

// At half full the table doubles, or is rebuilt at its size when most slots are deleted ones.
int InternedStringTable::grownSize() const {
    // With 64 slots, 32 of them used, 21 keys (126 < 128) rebuild at 64 and just clear the
    // markers; 22 keys (132) move to 128.
    return keyCount_ * 6 < tableSize_ * 2 ? tableSize_ : tableSize_ * 2;
}

template <typename Key>
StringData* InternedStringTable::addKey(const Key& key) {
    // A rebuild that found no memory left the table fuller; it is tried again before the last
    // slot, which stays empty so that probes end.
    if (!slots_)
        rehash(kMinimumTableSize);
    else if (keyCount_ + deletedCount_ + 1 >= tableSize_)
        rehash(grownSize());
    if (!slots_ || keyCount_ + deletedCount_ + 1 >= tableSize_)
        throw std::bad_alloc();
    StringData** deletedSlot = nullptr;
    StringData** slot = lookup(key, &deletedSlot);
    if (*slot) {
        (*slot)->ref();
        return *slot;
    }
    StringData* entry = key.make();
    if (deletedSlot) {
        slot = deletedSlot;
        // The marker is overwritten, so it no longer counts as a used slot.
        --deletedCount_;
    }
    *slot = entry;
    ++keyCount_;
    // With 64 slots this happens at the 32nd used one. The rehash replaces the array, so slot is
    // stale afterwards and entry is returned instead. If it fails, the entry is already stored.
    if ((keyCount_ + deletedCount_) * 2 >= tableSize_)
        rehash(grownSize());
    return entry;
}

StringData* InternedStringTable::add(StringData* body) {
    return addKey(BodyKey{body});
}

StringData* InternedStringTable::add(const Utf16Unit* characters, unsigned length) {
    return addKey(UnitsKey{characters, length, StringHasher::hash(characters, length)});
}

StringData* InternedStringTable::add(const char* bytes, unsigned length) {
    return addKey(BytesKey{bytes, length, StringHasher::hash(bytes, length)});
}

void InternedStringTable::remove(StringData* body) {
    StringData** slot = lookup(IdentityKey{body}, nullptr);
    if (!slot || !*slot)
        return;
    *slot = kDeletedSlot;
    --keyCount_;
    ++deletedCount_;
    // Halves below one sixth full: 21 keys in 128 slots (126 < 128) go to 64, where they fill
    // about a third, clear of the growth limit.
    if (keyCount_ * 6 < tableSize_ && tableSize_ > kMinimumTableSize)
        rehash(tableSize_ / 2);
}

void InternedStringTable::insertRehashed(StringData* body) {
    // Entries already have their hash, either computed by the lookup that preceded their insertion
    // or given when they were created.
    unsigned hash = body->existingHash();
    unsigned index = hash & tableSizeMask_;
    unsigned step = doubleHash(hash);
    // The new array has no markers and the entries are distinct, so the first null slot is right
    // without comparing.
    while (slots_[index])
        index = (index + step) & tableSizeMask_;
    slots_[index] = body;
}

void InternedStringTable::rehash(int newSize) {
    // The zeroed block makes every new slot null, which is to say empty.
    StringData** newSlots = static_cast<StringData**>(heapCalloc(size_t(newSize), sizeof(StringData*)));
    if (!newSlots)
        return;  // keep the old slots: still correct, only fuller
    StringData** oldSlots = slots_;
    int oldSize = tableSize_;
    slots_ = newSlots;
    tableSize_ = newSize;
    tableSizeMask_ = newSize - 1;
    for (int i = 0; i < oldSize; ++i) {
        if (isLive(oldSlots[i]))
            insertRehashed(oldSlots[i]);
    }
    deletedCount_ = 0;
    heapFree(oldSlots);
}
