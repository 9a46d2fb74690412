// Collects the trace lines of a test instead of sending them to the log server.
#pragma once

#include <string>
#include <vector>

#include "os/utf8_conversion.h"
#include "trace/debug_log.h"

struct CapturedLine {
    int level;
    std::string source;
    int line;
    std::string message;  // UTF-8 for wide lines
    bool wide = false;
};

class DebugLogCapture : public DebugLog::Sink {
public:
    DebugLogCapture() { previous_ = DebugLog::SetSink(this); }
    ~DebugLogCapture() override { DebugLog::SetSink(previous_); }

    void Write(int level, const char* sourceFile, int line, const std::string& message) override {
        lines.push_back({level, sourceFile ? sourceFile : "", line, message});
    }

    void WriteW(int level, const char* sourceFile, int line, const std::u16string& message) override {
        lines.push_back({level, sourceFile ? sourceFile : "", line, OS::utf8FromWide(message), true});
    }

    std::vector<CapturedLine> lines;

private:
    DebugLog::Sink* previous_;
};
