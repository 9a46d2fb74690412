#include "dom/ProcessGlobalData.h"

#include <new>

#include "platform/HeapAllocation.h"

namespace {
ProcessGlobalData* record = nullptr;
}

ProcessGlobalData* processGlobalData() {
    if (!record) {
        void* block = heapMalloc(sizeof(ProcessGlobalData));
        if (!block)
            return nullptr;
        // Published before it is filled, so members made in the constructor find the record.
        record = static_cast<ProcessGlobalData*>(block);
        new (block) ProcessGlobalData();
    }
    return record;
}

ProcessGlobalData* ProcessGlobalData::existing() {
    return record;
}

void ProcessGlobalData::destroy() {
    if (!record)
        return;
    ProcessGlobalData* dying = record;
    record = nullptr;
    dying->~ProcessGlobalData();
    heapFree(dying);
}
