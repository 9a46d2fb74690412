// Open-addressing hash table with double hashing: the one policy of every set and map of the
// document side. A bucket whose key is null is empty; the all-ones key marks a deleted bucket.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/HeapAllocation.h"

namespace HashPolicy {

inline unsigned doubleHash(unsigned h)
{
    unsigned k = ~h + (h >> 23);
    k ^= k << 12;
    k ^= k >> 7;
    k ^= k << 2;
    k ^= k >> 20;
    return k;
}

// Thomas Wang's 64-bit integer hash, cut to 32 bits.
inline unsigned pointerHash(const void* pointer)
{
    uint64_t key = reinterpret_cast<uintptr_t>(pointer);
    key += ~(key << 32);
    key ^= key >> 22;
    key += ~(key << 13);
    key ^= key >> 8;
    key += key << 3;
    key ^= key >> 15;
    key += ~(key << 27);
    key ^= key >> 31;
    return static_cast<unsigned>(key);
}

template <typename T> inline T* deletedKey() { return reinterpret_cast<T*>(~uintptr_t(0)); }

const unsigned minimumTableSize = 64;

}  // namespace HashPolicy

// Bucket: a trivially copyable struct whose member `key` is a pointer; a zeroed bucket is empty.
// Translator: static unsigned hash(const Key&); static bool equal(const Bucket&, const Key&).
// HashOf: static unsigned hash(const Bucket&) for rebuilding.
template <typename Bucket, typename HashOf>
class OpenHashTable {
public:
    OpenHashTable() = default;
    OpenHashTable(const OpenHashTable&) = delete;
    OpenHashTable& operator=(const OpenHashTable&) = delete;
    ~OpenHashTable() { heapFree(m_buckets); }

    unsigned size() const { return m_keyCount; }
    unsigned tableSize() const { return m_tableSize; }

    template <typename Translator, typename Key>
    Bucket* find(const Key& key) const
    {
        if (!m_buckets)
            return nullptr;
        unsigned h = Translator::hash(key);
        unsigned index = h & (m_tableSize - 1);
        unsigned step = 0;
        while (true) {
            Bucket& bucket = m_buckets[index];
            if (isEmpty(bucket))
                return nullptr;
            if (!isDeleted(bucket) && Translator::equal(bucket, key))
                return &bucket;
            if (!step)
                step = HashPolicy::doubleHash(h) | 1;
            index = (index + step) & (m_tableSize - 1);
        }
    }

    // Answers the bucket for the key and whether it is new; a new bucket has only its key
    // missing, which the caller fills before any other call. Null when the table cannot grow.
    template <typename Translator, typename Key>
    std::pair<Bucket*, bool> add(const Key& key)
    {
        if (!m_buckets && !rebuild(HashPolicy::minimumTableSize))
            return { nullptr, false };
        unsigned h = Translator::hash(key);
        unsigned index = h & (m_tableSize - 1);
        unsigned step = 0;
        Bucket* deletedBucket = nullptr;
        Bucket* bucket;
        while (true) {
            bucket = &m_buckets[index];
            if (isEmpty(*bucket))
                break;
            if (isDeleted(*bucket))
                deletedBucket = bucket;
            else if (Translator::equal(*bucket, key))
                return { bucket, false };
            if (!step)
                step = HashPolicy::doubleHash(h) | 1;
            index = (index + step) & (m_tableSize - 1);
        }
        if (deletedBucket) {
            bucket = deletedBucket;
            --m_deletedCount;
        }
        *bucket = Bucket();
        ++m_keyCount;
        return { bucket, true };
    }

    // After a new bucket's key is filled in: grows or cleans the table when it is too full,
    // and answers where the entry now lives.
    Bucket* settle(Bucket* bucket)
    {
        if ((m_keyCount + m_deletedCount) * 2 < m_tableSize)
            return bucket;
        Bucket saved = *bucket;
        unsigned newSize = m_keyCount * 6 < m_tableSize * 2 ? m_tableSize : m_tableSize * 2;
        if (!rebuild(newSize))
            return bucket;
        return findBucketOf(saved);
    }

    void remove(Bucket* bucket)
    {
        bucket->key = HashPolicy::deletedKey<std::remove_pointer_t<decltype(bucket->key)>>();
        --m_keyCount;
        ++m_deletedCount;
        if (m_keyCount * 6 < m_tableSize && m_tableSize > HashPolicy::minimumTableSize)
            rebuild(m_tableSize / 2);
    }

    void clear()
    {
        heapFree(m_buckets);
        m_buckets = nullptr;
        m_tableSize = m_keyCount = m_deletedCount = 0;
    }

    template <typename Function>
    void forEach(Function function) const
    {
        for (unsigned i = 0; i < m_tableSize; ++i) {
            if (!isEmpty(m_buckets[i]) && !isDeleted(m_buckets[i]))
                function(m_buckets[i]);
        }
    }

private:
    static bool isEmpty(const Bucket& bucket) { return !bucket.key; }
    static bool isDeleted(const Bucket& bucket)
    {
        return bucket.key == HashPolicy::deletedKey<std::remove_pointer_t<decltype(bucket.key)>>();
    }

    Bucket* findBucketOf(const Bucket& entry)
    {
        unsigned h = HashOf::hash(entry);
        unsigned index = h & (m_tableSize - 1);
        unsigned step = 0;
        while (m_buckets[index].key != entry.key) {
            if (!step)
                step = HashPolicy::doubleHash(h) | 1;
            index = (index + step) & (m_tableSize - 1);
        }
        return &m_buckets[index];
    }

    bool rebuild(unsigned newSize)
    {
        Bucket* old = m_buckets;
        unsigned oldSize = m_tableSize;
        Bucket* buckets = static_cast<Bucket*>(heapZeroedMalloc(sizeof(Bucket) * newSize));
        if (!buckets)
            return false;
        m_buckets = buckets;
        m_tableSize = newSize;
        m_deletedCount = 0;
        for (unsigned i = 0; i < oldSize; ++i) {
            if (isEmpty(old[i]) || isDeleted(old[i]))
                continue;
            unsigned h = HashOf::hash(old[i]);
            unsigned index = h & (newSize - 1);
            unsigned step = 0;
            while (!isEmpty(m_buckets[index])) {
                if (!step)
                    step = HashPolicy::doubleHash(h) | 1;
                index = (index + step) & (newSize - 1);
            }
            m_buckets[index] = old[i];
        }
        heapFree(old);
        return true;
    }

    Bucket* m_buckets = nullptr;
    unsigned m_tableSize = 0;
    unsigned m_keyCount = 0;
    unsigned m_deletedCount = 0;
};
