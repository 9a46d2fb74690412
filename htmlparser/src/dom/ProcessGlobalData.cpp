#include "dom/ProcessGlobalData.h"

#include <new>

#include "dom/EventTypeNames.h"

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
        // The names are interned through the record, so they come once it is in place.
        try {
            record->eventTypeNames = new EventTypeNames;
        } catch (const std::bad_alloc&) {
            ProcessGlobalData::destroy();
            return nullptr;
        }
    }
    return record;
}

ProcessGlobalData::~ProcessGlobalData() {
    delete eventTypeNames;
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
