#include "com/layer_trace.h"

#include <atomic>
#include <cstdarg>

#include "com/text_format.h"

namespace LayerTrace {
namespace {

constexpr size_t kLineUnits = 4096;
std::atomic<Sink> currentSink{nullptr};

}  // namespace

Sink setSink(Sink sink) { return currentSink.exchange(sink); }

void traceW(int level, const char* sourceFile, int line, const char* format, ...) {
    Sink sink = currentSink.load();
    if (!sink)
        return;
    va_list arguments;
    va_start(arguments, format);
    Line entry{level, sourceFile, line, false, formatUtf16V(kLineUnits, format, arguments), {}};
    va_end(arguments);
    sink(entry);
}

void traceA(int level, const char* sourceFile, int line, const char* format, ...) {
    Sink sink = currentSink.load();
    if (!sink)
        return;
    va_list arguments;
    va_start(arguments, format);
    Line entry{level, sourceFile, line, true, {}, formatNarrowV(kLineUnits, format, arguments)};
    va_end(arguments);
    sink(entry);
}

}  // namespace LayerTrace
