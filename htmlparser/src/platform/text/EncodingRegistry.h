// The process-wide encoding registry: every known name and alias to one canonical name, and every
// canonical name to a codec factory. Lookups and codec creation hold the registry's Mutex.
#pragma once

#include <cstddef>

#include "platform/Mutex.h"
#include "platform/text/TextCodecRegistrars.h"

class EncodingRegistry {
public:
    // Makes the Mutex and builds the maps. Called by InitializeParser.
    static void initialize();
    // Frees both maps. Called by FinalizeParser; the Mutex goes with the static destructors.
    static void destroy();
    static void buildMaps();
    // Made on first use and registered with the static destructors.
    static Mutex& mutex();
};

// The canonical name, or null for a null, empty, over-long or unregistered name.
const char* canonicalTextEncodingName(const char* name);
const char* canonicalTextEncodingName(const Utf16Unit* name, size_t length);
// A new codec for a valid encoding; null when its name has no factory.
OwningTextCodec newTextCodec(const TextEncoding& encoding);
// True until the first lookup that yields a canonical name.
bool noEncodingNameResolvedYet();

// The registrars' callbacks.
void addToTextEncodingNameMap(const char* alias, const char* name);
void addToTextCodecMap(const char* name, CodecFactoryFunction function, const void* additionalData);

// Only letters and digits count; A-Z fold to a-z.
bool encodingNamesEqual(const char* a, const char* b);
unsigned encodingNameHash(const char* name);
