// Main-thread identity and thread naming of the document side.
#pragma once

#include <cstdint>

typedef uint32_t ThreadIdentifier;

// Once per process: records the calling thread as the main thread for good and names it
// "Main Thread". Later calls return at once. Called by InitializeParser.
void initializeThreading();
bool isMainThread();
ThreadIdentifier mainThreadIdentifier();
ThreadIdentifier currentThread();
// Names the calling thread for a debugger.
void setThreadName(const char* name);
