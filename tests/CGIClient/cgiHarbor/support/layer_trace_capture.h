// Collects the layer's trace lines while it lives, each as UTF-8 text.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "com/layer_trace.h"
#include "os/utf8_conversion.h"

// The sink is a plain function without an object argument, so the living capture is found through
// a static pointer. Only one capture may exist at a time, as the destructor sets that pointer to
// null and not to an earlier capture.
class LayerTraceCapture {
public:
    struct Entry {
        int level;
        std::string source;
        int line;
        bool narrow;
        std::string text;
    };

    LayerTraceCapture() {
        // Set before the sink is installed, and cleared only after it is removed, because record
        // uses the pointer without a null check.
        current() = this;
        previous_ = LayerTrace::setSink(&record);
    }
    ~LayerTraceCapture() {
        LayerTrace::setSink(previous_);
        current() = nullptr;
    }

    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // Goes over the copy that entries() makes under the lock; locking here as well would
        // deadlock, since the mutex is not recursive.
        for (const Entry& entry : entries())
            out.push_back(entry.text);
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    static LayerTraceCapture*& current() {
        static LayerTraceCapture* capture = nullptr;
        return capture;
    }
    static void record(const LayerTrace::Line& line) {
        LayerTraceCapture* capture = current();
        std::lock_guard<std::mutex> lock(capture->mutex_);
        capture->entries_.push_back({line.level, line.sourceFile, line.line, line.narrow,
                                     line.narrow ? line.narrowText : OS::utf8FromWide(line.text)});
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    LayerTrace::Sink previous_ = nullptr;
};
