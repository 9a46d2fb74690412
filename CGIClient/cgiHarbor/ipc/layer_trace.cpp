/*
 * Composes a printf-style line in a 4096-byte stack buffer, cutting longer text at 4095 bytes, and
 * passes it to the sink on the calling thread; without a sink nothing is formatted.
 */
#include "ipc/layer_trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace IpcTrace {

namespace {

std::atomic<Sink> currentSink{nullptr};

}  // namespace

Sink setSink(Sink sink) { return currentSink.exchange(sink); }

void write(int level, const char* source, int line, const char* format, ...) {
    const Sink sink = currentSink.load();
    if (!sink)
        return;
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    sink(level, source, line, text);
}

}  // namespace IpcTrace
