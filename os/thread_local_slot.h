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

// Names the calling thread for debuggers and process listings (at most 15 bytes are kept).
void setCurrentThreadName(const char* name);

}  // namespace OS
