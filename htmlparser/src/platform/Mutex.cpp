/*
 * Destroys a Mutex in two steps, as heapFree runs no destructor.
 */
#include "platform/Mutex.h"

#include "platform/HeapAllocation.h"

void destroyStaticMutex(void* mutex) {
    Mutex* heapMutex = static_cast<Mutex*>(mutex);
    heapMutex->~Mutex();
    heapFree(heapMutex);
}
