// Set-up and teardown of the process-wide CSS state, once per library cycle.
#pragma once

// Nothing is made ahead: the value caches fill on first use.
void initializeCSSStatics();
// Empties the value caches and releases the media feature names, so a later cycle starts
// from nothing.
void releaseCSSStatics();
