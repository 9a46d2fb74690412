// The 32-bit string hash of the document side: seeded 0x9e3779b9, never 0, and the same for a
// byte string and its code units widened one by one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/UnicodeTypes.h"

class StringHasher {
public:
    static unsigned hash(const Utf16Unit* characters, unsigned length) { return hashUnits(characters, length); }
    static unsigned hash(const char* nulTerminatedBytes);
    static unsigned hash(const char* bytes, unsigned length) {
        return hashUnits(reinterpret_cast<const unsigned char*>(bytes), length);
    }

    // Steps of the hash, for keys that are not text.
    static constexpr uint32_t kSeed = 0x9e3779b9u;
    static uint32_t addPair(uint32_t hash, uint32_t a, uint32_t b) {
        hash += a;
        hash = (hash << 16) ^ (b << 11) ^ hash;
        return hash + (hash >> 11);
    }
    static uint32_t addLast(uint32_t hash, uint32_t c) {
        hash += c;
        hash ^= hash << 11;
        return hash + (hash >> 17);
    }
    static uint32_t finish(uint32_t hash) {
        hash ^= hash << 3;
        hash += hash >> 5;
        hash ^= hash << 2;
        hash += hash >> 15;
        hash ^= hash << 10;
        return hash ? hash : 0x80000000u;
    }

private:
    template <typename Unit>
    static unsigned hashUnits(const Unit* units, unsigned length) {
        uint32_t h = kSeed;
        unsigned i = 0;
        for (; i + 1 < length; i += 2)
            h = addPair(h, units[i], units[i + 1]);
        if (i < length)
            h = addLast(h, units[i]);
        return finish(h);
    }
};
