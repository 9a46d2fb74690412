// The callbacks through which each codec family registers its names and factories.
#pragma once

#include "platform/text/TextCodec.h"

class TextEncoding;

typedef OwningTextCodec (*CodecFactoryFunction)(const TextEncoding& encoding, const void* additionalData);
typedef void (*NameAdder)(const char* alias, const char* name);
typedef void (*FactoryAdder)(const char* name, CodecFactoryFunction function, const void* additionalData);
