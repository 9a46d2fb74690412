// The one process-wide record of the document side: the empty string body, the interned table,
// the qualified-name set, the event type names and the rare data of nodes. Made on first use;
// no lock (the host thread and the emulation thread take turns).
#pragma once

#include "dom/PointerHashMap.h"
#include "dom/QualifiedNameSet.h"
#include "platform/InternedStringTable.h"
#include "platform/StringData.h"

class EventTypeNames;
class Node;
class NodeRareData;

class ProcessGlobalData {
public:
    StringData emptyString;
    InternedStringTable internedStrings;
    QualifiedNameSet qualifiedNames;
    EventTypeNames* eventTypeNames = nullptr;
    PointerHashMap<const Node, NodeRareData*> nodeRareData;

    // Frees the record, if there is one; the next processGlobalData() makes a new one.
    static void destroy();
    // The record if it exists, without making it.
    static ProcessGlobalData* existing();

private:
    friend ProcessGlobalData* processGlobalData();
    ProcessGlobalData() = default;
    ~ProcessGlobalData();
};

// The record, made on the first call; null only when the heap has no room for it.
ProcessGlobalData* processGlobalData();
