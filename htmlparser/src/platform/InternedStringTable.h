// The process-wide set of interned bodies: open addressing with double hashing. It holds no
// reference to its entries; a body leaves it when its last reference goes.
#pragma once

#include <cstdint>

#include "platform/UnicodeTypes.h"

class StringData;

class InternedStringTable {
public:
    InternedStringTable() = default;
    ~InternedStringTable();  // frees the slots, not the bodies
    InternedStringTable(const InternedStringTable&) = delete;
    InternedStringTable& operator=(const InternedStringTable&) = delete;

    // Each returns the entry with one reference for the caller; a slot or body the heap cannot
    // give is a std::bad_alloc.
    // The entry for the body's characters, inserting the body itself when there is none.
    StringData* add(StringData* body);
    // The entry for the units / bytes, inserting a new body when there is none.
    StringData* add(const Utf16Unit* characters, unsigned length);
    StringData* add(const char* bytes, unsigned length);
    // Takes out exactly this body, if it is an entry.
    void remove(StringData* body);

    int tableSize() const { return tableSize_; }
    int keyCount() const { return keyCount_; }
    int deletedCount() const { return deletedCount_; }

private:
    template <typename Key>
    StringData* addKey(const Key& key);
    template <typename Key>
    StringData** lookup(const Key& key, StringData*** deletedSlot);
    int grownSize() const;
    void rehash(int newSize);
    void insertRehashed(StringData* body);

    StringData** slots_ = nullptr;
    int32_t tableSize_ = 0;
    int32_t tableSizeMask_ = 0;
    int32_t keyCount_ = 0;
    int32_t deletedCount_ = 0;
};
