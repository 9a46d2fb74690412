// Collects the trace lines of a test instead of sending them to the log server.
#pragma once

#include <string>
#include <vector>

#include "trace/debug_log.h"

struct TraceLine {
    int level;
    std::string source;
    int line;
    std::string message;
};

class TraceCapture : public DebugLog::Sink {
public:
    TraceCapture() { previous_ = DebugLog::SetSink(this); }
    ~TraceCapture() override { DebugLog::SetSink(previous_); }

    void Write(int level, const char* sourceFile, int line, const std::string& message) override {
        lines.push_back({level, sourceFile ? sourceFile : "", line, message});
    }

    std::vector<TraceLine> lines;

private:
    DebugLog::Sink* previous_;
};
