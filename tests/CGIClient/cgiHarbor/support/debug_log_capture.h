// Collects the trace lines of a test instead of sending them to the log server.
#pragma once

#include <string>
#include <vector>

#include "trace/debug_log.h"

struct CapturedLine {
    int level;
    std::string source;
    int line;
    std::string message;
};

class DebugLogCapture : public DebugLog::Sink {
public:
    DebugLogCapture() { previous_ = DebugLog::SetSink(this); }
    ~DebugLogCapture() override { DebugLog::SetSink(previous_); }

    void Write(int level, const char* sourceFile, int line, const std::string& message) override {
        lines.push_back({level, sourceFile ? sourceFile : "", line, message});
    }

    std::vector<CapturedLine> lines;

private:
    DebugLog::Sink* previous_;
};
