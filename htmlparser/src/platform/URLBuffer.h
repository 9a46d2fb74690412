// Byte helpers shared by the URL parser and resolver.
#pragma once

#include "platform/String.h"
#include "platform/Vector.h"

typedef Vector<char, 512> URLBytes;

// Appends code units start..end of text, each as its low 8 bits.
void appendLowBytes(URLBytes& out, const String& text, unsigned start, unsigned end);

// Copies a path with "." and ".." segments removed; excess ".." segments at the root are dropped.
void removeDotSegments(const char* path, size_t length, URLBytes& out);
