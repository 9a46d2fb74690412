// Set-up and teardown of the process-wide CSS state, once per library cycle.
#pragma once

#include "platform/CountedPtr.h"

class CSSInitialValue;

// Makes the shared "initial" values; the value caches fill on first use.
void initializeCSSStatics();
// Empties the value caches, drops the shared "initial" values and releases the media feature
// names, so a later cycle starts from nothing.
void releaseCSSStatics();

// The shared "initial" value of the cycle, explicit or implicit; outside a cycle a fresh one.
CountedPtr<CSSInitialValue> sharedInitialValue(bool implicit);
