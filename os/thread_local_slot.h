// Thread-local storage indices (TlsAlloc / TlsGetValue / TlsSetValue) over pthread keys.
#pragma once

#include <cstdint>

namespace OS {

using ThreadLocalIndex = uint32_t;
constexpr ThreadLocalIndex kInvalidThreadLocalIndex = 0xFFFFFFFFu;

// A new index whose value is null on every thread; kInvalidThreadLocalIndex when none is left.
ThreadLocalIndex threadLocalAlloc();
void* threadLocalGet(ThreadLocalIndex index);
bool threadLocalSet(ThreadLocalIndex index, void* value);

// Marks the calling thread as one the library made; the thread bodies of OS::Thread and
// OS::StackThread call it first.
void markLibraryThread();
// Names the calling thread for debuggers and process listings (at most 15 bytes are kept) when
// the library made it; any other thread (the host's) keeps its name.
void setCurrentThreadName(const char* name);

}  // namespace OS
