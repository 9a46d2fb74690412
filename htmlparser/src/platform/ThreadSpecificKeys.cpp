/*
 * Maps small key numbers to the system's thread-local indices. A key is created once and shared by
 * all threads, each of which then reads and sets its own value under it. Reading and setting use
 * the key unchecked as a table index, so it must come from createThreadSpecificKey.
 */
#include "platform/ThreadSpecificKeys.h"

#include "os/fatal_error.h"

namespace {
std::atomic<int32_t> keyCount{0};
OS::ThreadLocalIndex keyTable[kThreadSpecificKeyLimit];
}  // namespace

std::atomic<int32_t>* threadSpecificKeyCount() {
    return &keyCount;
}

OS::ThreadLocalIndex* threadSpecificKeyTable() {
    return keyTable;
}

ThreadSpecificKey createThreadSpecificKey() {
    OS::ThreadLocalIndex index = OS::threadLocalAlloc();
    if (index == OS::kInvalidThreadLocalIndex)
        OS::fatalError("no thread-local storage index left");
    // The atomic increment gives concurrent callers different slots.
    int32_t key = keyCount.fetch_add(1);
    if (key >= kThreadSpecificKeyLimit)
        OS::fatalError("more than 256 thread-specific keys");
    keyTable[key] = index;
    return key;
}

void* threadSpecificValue(ThreadSpecificKey key) {
    return OS::threadLocalGet(keyTable[key]);
}

void setThreadSpecificValue(ThreadSpecificKey key, void* value) {
    OS::threadLocalSet(keyTable[key], value);
}
