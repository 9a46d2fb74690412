// The one process-wide record of the document side: the empty string body and the interned
// table. Made on first use; no lock (the host thread and the emulation thread take turns).
#pragma once

#include "platform/InternedStringTable.h"
#include "platform/StringData.h"

class ProcessGlobalData {
public:
    StringData emptyString;
    InternedStringTable internedStrings;

    // Frees the record, if there is one; the next processGlobalData() makes a new one.
    static void destroy();
    // The record if it exists, without making it.
    static ProcessGlobalData* existing();

private:
    friend ProcessGlobalData* processGlobalData();
    ProcessGlobalData() = default;
    ~ProcessGlobalData() = default;
};

// The record, made on the first call; null only when the heap has no room for it.
ProcessGlobalData* processGlobalData();
