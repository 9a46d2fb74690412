/*
 * Finds encodings by loosely written names and creates their codecs. One map leads from each alias
 * to a canonical name, the other from that name to a codec factory. Names are compared by their
 * ASCII letters and digits alone, ignoring case, while factories are found by the address of the
 * canonical name. A caller therefore resolves a name first and passes the resulting pointer on,
 * through a TextEncoding, to newTextCodec(). Both lookups hold the registry mutex.
 */
#include "platform/text/EncodingRegistry.h"

#include <atomic>
#include <new>
#include <unordered_map>

#include "platform/ASCIICType.h"
#include "platform/StaticObject.h"
#include "platform/text/TextCodecLatin1.h"
#include "platform/text/TextCodecUTF16.h"
#include "platform/text/TextCodecUserDefined.h"
#include "platform/text/TextEncoding.h"

namespace {
bool isNameCharacter(unsigned char c) {
    return isASCIIDigit(c) || isASCIILower(toASCIILower(c));
}

// The next letter or digit at or after *name, folded; 0 at the end.
char nextNameCharacter(const char*& name) {
    while (*name && !isNameCharacter(static_cast<unsigned char>(*name)))
        ++name;
    // Steps past the character it returns, so repeated calls walk the name: "UTF-8" and "utf_8"
    // both give u, t, f, 8, then 0.
    return *name ? static_cast<char>(toASCIILower(static_cast<unsigned char>(*name++))) : 0;
}

// Hash and equality read names through the same filter, so names that compare equal also hash
// equal, as unordered_map requires.
struct NameHash {
    size_t operator()(const char* name) const { return encodingNameHash(name); }
};
struct NamesEqual {
    bool operator()(const char* a, const char* b) const { return encodingNamesEqual(a, b); }
};
struct CodecFactoryEntry {
    CodecFactoryFunction function;
    const void* additionalData;
};
// Only the pointers are stored, so registered strings must outlive the map.
typedef std::unordered_map<const char*, const char*, NameHash, NamesEqual> EncodingNameMap;
// Without a hash of its own this map compares addresses, not text: an equal name in another buffer
// is not found.
typedef std::unordered_map<const char*, CodecFactoryEntry> CodecFactoryMap;

EncodingNameMap* nameMap = nullptr;
CodecFactoryMap* codecMap = nullptr;
Mutex* registryMutex = nullptr;
// Set by the first successful lookup and not reset here, even by destroy(). Atomic because it is
// read without the mutex.
std::atomic<bool> encodingNameResolved{false};

const char* findCanonicalName(const char* name) {
    auto found = nameMap->find(name);
    return found == nameMap->end() ? nullptr : found->second;
}

const char* lookUp(const char* name) {
    // Builds the maps on first use if they do not exist yet. The second check, under the lock,
    // covers a build that ran out of memory.
    if (!nameMap)
        EncodingRegistry::buildMaps();
    MutexLocker lock(EncodingRegistry::mutex());
    if (!nameMap)
        return nullptr;
    const char* canonical = findCanonicalName(name);
    if (canonical)
        encodingNameResolved = true;
    return canonical;
}
}  // namespace

bool encodingNamesEqual(const char* a, const char* b) {
    while (true) {
        char ca = nextNameCharacter(a);
        char cb = nextNameCharacter(b);
        // Also catches a name that is a prefix of the other: "utf" against "utf8" ends in 0
        // against '8'.
        if (ca != cb)
            return false;
        if (!ca)
            return true;
    }
}

unsigned encodingNameHash(const char* name) {
    unsigned h = 0x9E3779B9u;
    // Only filtered, folded characters enter the hash, and the unsigned arithmetic wraps by
    // definition.
    while (char c = nextNameCharacter(name)) {
        h += static_cast<unsigned char>(c);
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

Mutex& EncodingRegistry::mutex() {
    return staticObject(registryMutex);
}

void EncodingRegistry::initialize() {
    mutex();
    buildMaps();
}

void EncodingRegistry::buildMaps() {
    // Starts from nothing, so a repeated call rebuilds the maps instead of leaking the old ones.
    destroy();
    nameMap = new (std::nothrow) EncodingNameMap;
    codecMap = new (std::nothrow) CodecFactoryMap;
    // Either both maps exist or neither does; a single one that was allocated is dropped again.
    if (!nameMap || !codecMap) {
        destroy();
        return;
    }
    // Each codec adds its names before its factories, because addToTextCodecMap() silently skips a
    // name that is not registered yet.
    TextCodecLatin1::addNames(addToTextEncodingNameMap);
    TextCodecLatin1::addFactories(addToTextCodecMap);
    TextCodecUTF16::addNames(addToTextEncodingNameMap);
    TextCodecUTF16::addFactories(addToTextCodecMap);
    TextCodecUserDefined::addNames(addToTextEncodingNameMap);
    TextCodecUserDefined::addFactories(addToTextCodecMap);
}

void EncodingRegistry::destroy() {
    delete nameMap;
    delete codecMap;
    nameMap = nullptr;
    codecMap = nullptr;
}

void addToTextEncodingNameMap(const char* alias, const char* name) {
    // Resolves name first, so that all aliases share one pointer: if "b" already leads to "a",
    // adding "c" for "b" stores "a". A name not yet known becomes canonical itself.
    const char* canonical = findCanonicalName(name);
    nameMap->emplace(alias, canonical ? canonical : name);  // the first registration of a name wins
}

void addToTextCodecMap(const char* name, CodecFactoryFunction function, const void* additionalData) {
    // The key must be the canonical pointer, since that is the address newTextCodec() will look
    // for.
    if (const char* canonical = findCanonicalName(name))
        codecMap->emplace(canonical, CodecFactoryEntry{function, additionalData});
}

const char* canonicalTextEncodingName(const char* name) {
    if (!name || !*name)
        return nullptr;
    return lookUp(name);
}

const char* canonicalTextEncodingName(const Utf16Unit* name, size_t length) {
    // Holds 63 characters and the terminator. Only letters and digits count towards that; a name
    // with more of them is refused, not cut short.
    char buffer[64];
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        Utf16Unit unit = name[i];
        // Other units are dropped before the narrowing below, so that loses nothing. Case is left
        // alone, as the lookup folds it.
        if (unit > 0x7F || !isNameCharacter(static_cast<unsigned char>(unit)))
            continue;
        if (count == sizeof buffer - 1)
            return nullptr;
        buffer[count++] = static_cast<char>(unit);
    }
    buffer[count] = '\0';
    // A name without a single letter or digit gives null without a lookup.
    return count ? lookUp(buffer) : nullptr;
}

OwningTextCodec newTextCodec(const TextEncoding& encoding) {
    MutexLocker lock(EncodingRegistry::mutex());
    if (!codecMap || !encoding.name())
        return nullptr;
    // Matches by address, so encoding.name() has to be the pointer this registry handed out.
    auto found = codecMap->find(encoding.name());
    if (found == codecMap->end())
        return nullptr;
    // The factory runs with the registry mutex still held.
    return found->second.function(encoding, found->second.additionalData);
}

bool noEncodingNameResolvedYet() {
    return !encodingNameResolved;
}
