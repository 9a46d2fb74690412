/*
 * Wraps pthread keys as numeric indices and keeps a per-thread flag that decides whether a thread
 * may be renamed.
 */
#include "os/thread_local_slot.h"

#include <pthread.h>

#include <cstring>

namespace OS {

ThreadLocalIndex threadLocalAlloc() {
    pthread_key_t key;
    // With no destructor given, a value still set when its thread ends is not freed; whoever
    // stored it must release it.
    if (pthread_key_create(&key, nullptr) != 0)
        return kInvalidThreadLocalIndex;
    return static_cast<ThreadLocalIndex>(key);
}

void* threadLocalGet(ThreadLocalIndex index) {
    return pthread_getspecific(static_cast<pthread_key_t>(index));
}

bool threadLocalSet(ThreadLocalIndex index, void* value) {
    return pthread_setspecific(static_cast<pthread_key_t>(index), value) == 0;
}

namespace {
thread_local bool madeByLibrary = false;
}  // namespace

void markLibraryThread() { madeByLibrary = true; }

void setCurrentThreadName(const char* name) {
    if (!madeByLibrary)
        return;
    char shortName[16] = {};
    // Linux refuses names over 15 bytes, so longer ones are cut; the zeroed last byte stays as
    // terminator.
    std::strncpy(shortName, name ? name : "", sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

}  // namespace OS
