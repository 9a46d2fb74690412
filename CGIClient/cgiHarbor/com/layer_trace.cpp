/*
 * Formats trace lines and passes them to the sink on the calling thread; both entry points share
 * one delivery routine and differ in whether the text ends up narrow or UTF-16.
 */
#include "com/layer_trace.h"

#include <atomic>
#include <cstdarg>

#include "com/text_format.h"

namespace LayerTrace {
namespace {

constexpr size_t kLineUnits = 4096;
std::atomic<Sink> currentSink{nullptr};

void deliver(int level, const char* sourceFile, int line, bool narrow, const char* format, va_list arguments) {
    // Loaded once, so a setSink(nullptr) on another thread cannot null it between the test and the
    // call. Without a sink no formatting is done.
    Sink sink = currentSink.load();
    if (!sink)
        return;
    Line entry{level, sourceFile, line, narrow, {}, {}};
    if (narrow)
        entry.narrowText = formatNarrowV(kLineUnits, format, arguments);
    else
        entry.text = formatUtf16V(kLineUnits, format, arguments);
    sink(entry);
}

}  // namespace

Sink setSink(Sink sink) { return currentSink.exchange(sink); }

void traceW(int level, const char* sourceFile, int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    deliver(level, sourceFile, line, false, format, arguments);
    va_end(arguments);
}

void traceA(int level, const char* sourceFile, int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    deliver(level, sourceFile, line, true, format, arguments);
    va_end(arguments);
}

}  // namespace LayerTrace
