// Map from pointer keys (nodes, interned string bodies) to plain values, hashed by address.
#pragma once

#include "dom/OpenHashTable.h"

// Stores each key with its value in one bucket of an open hash table and finds it again by the
// key's address. Lookups go through Translator and whole buckets are hashed through HashOf; both
// must give the same hash for a key, or entries would be lost. Keys are compared as pointers and
// never dereferenced here, so the map does not keep their targets alive.
template <typename Key, typename Value>
class PointerHashMap {
public:
    struct Bucket {
        Key* key;
        Value value;
    };

    Value get(const Key* key) const
    {
        // A missing key gives a default value, so a stored null looks like no entry; contains()
        // tells them apart.
        Bucket* bucket = m_table.template find<Translator>(key);
        return bucket ? bucket->value : Value();
    }
    bool contains(const Key* key) const { return m_table.template find<Translator>(key); }

    // Stores the value for the key, replacing an earlier one; false when the table cannot grow.
    bool set(Key* key, Value value)
    {
        auto added = m_table.template add<Translator>(key);
        if (!added.first)
            return false;
        added.first->key = key;
        added.first->value = value;
        // Only a new bucket is settled, and after its key is written, since HashOf reads that key.
        if (added.second)
            m_table.settle(added.first);
        return true;
    }

    void remove(const Key* key)
    {
        if (Bucket* bucket = m_table.template find<Translator>(key))
            m_table.remove(bucket);
    }

    void clear() { m_table.clear(); }
    unsigned size() const { return m_table.size(); }
    unsigned tableSize() const { return m_table.tableSize(); }

    template <typename Function>
    void forEach(Function function) const
    {
        m_table.forEach([&](const Bucket& bucket) { function(bucket.key, bucket.value); });
    }

private:
    struct Translator {
        static unsigned hash(const Key* key) { return HashPolicy::pointerHash(key); }
        static bool equal(const Bucket& bucket, const Key* key) { return bucket.key == key; }
    };
    struct HashOf {
        static unsigned hash(const Bucket& bucket) { return HashPolicy::pointerHash(bucket.key); }
    };

    OpenHashTable<Bucket, HashOf> m_table;
};
