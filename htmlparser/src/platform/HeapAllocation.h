// Thin wrappers over the process heap shared by the string, hash-table and array code.
// Every wrapper returns null when the heap has no room; none of them throws.
#pragma once

#include <cstddef>

void* heapMalloc(size_t bytes);
void* heapZeroedMalloc(size_t bytes);
void* heapCalloc(size_t count, size_t elementBytes);  // null also when count * elementBytes overflows
void* heapRealloc(void* block, size_t bytes);
void heapFree(void* block);  // ignores null
