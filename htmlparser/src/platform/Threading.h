// Main-thread identity and thread naming of the document side.
#pragma once

#include <cstdint>

typedef uint32_t ThreadIdentifier;

// Once per process: records the calling thread as the main thread for good and names it
// "Main Thread" when the library made it (a host's thread keeps its name). Later calls return at
// once. Called by InitializeParser.
void initializeThreading();
bool isMainThread();
ThreadIdentifier mainThreadIdentifier();
ThreadIdentifier currentThread();
// Names the calling thread for a debugger, when the library made it; any other thread keeps its name.
void setThreadName(const char* name);
