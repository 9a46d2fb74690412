// Trace levels, passed on unchanged to the log server.
#pragma once

enum TraceLevel : int {
    kTraceBufferError = 2,
    kTraceProgressNote = 4,
    kTraceServiceFailure = 5,
    kTraceCommandSent = 8,
    kTraceProgress = 68,
    kTraceFailure = 69,
    kTraceConversionFailure = 70,
};
