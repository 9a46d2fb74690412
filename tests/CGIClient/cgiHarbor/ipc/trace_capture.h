// Collects the trace lines of the message and pipe layers while in scope.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ipc/layer_trace.h"

struct TracedLine {
    int level;
    std::string text;
};

// The sink is a static function, so the lines go to one store that all captures share. Use one
// capture at a time: the end of an inner one also empties the store for the outer.
class TraceCapture {
public:
    TraceCapture() { previous_ = IpcTrace::setSink(&TraceCapture::collect); }
    ~TraceCapture() {
        // The former sink is put back before the store is emptied.
        IpcTrace::setSink(previous_);
        std::lock_guard<std::mutex> lock(mutex());
        store().clear();
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Returns a copy made under the lock, so callers can go through it while other threads still
    // trace.
    std::vector<TracedLine> lines() const {
        std::lock_guard<std::mutex> lock(mutex());
        return store();
    }
    bool has(int level, const std::string& text) const {
        for (const auto& line : lines()) {
            if (line.level == level && line.text == text)
                return true;
        }
        return false;
    }

private:
    static void collect(int level, const char*, int, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex());
        store().push_back({level, text});
    }
    static std::vector<TracedLine>& store() {
        static std::vector<TracedLine> lines;
        return lines;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    IpcTrace::Sink previous_;
};
