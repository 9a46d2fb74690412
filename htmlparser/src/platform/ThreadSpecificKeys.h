// The process-wide table of thread-specific storage keys: key n (0 to 255) selects slot n, which
// holds a thread-local-storage index.
#pragma once

#include <atomic>
#include <cstdint>

#include "os/thread_local_slot.h"

constexpr int kThreadSpecificKeyLimit = 256;
typedef int ThreadSpecificKey;

std::atomic<int32_t>* threadSpecificKeyCount();
OS::ThreadLocalIndex* threadSpecificKeyTable();

// Allocates an index and hands out the next key number; running out of indices or a key number
// above 255 ends the process.
ThreadSpecificKey createThreadSpecificKey();
void* threadSpecificValue(ThreadSpecificKey key);
void setThreadSpecificValue(ThreadSpecificKey key, void* value);
