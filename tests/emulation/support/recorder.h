// Records what the library sends through its callbacks, for tests that call the exports directly.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "lumo64.h"

namespace lumotest {

struct LogEntry {
    int level;
    std::string text;  // UTF-16 narrowed unit by unit (tests use ASCII)
    std::string file;
};

struct Report {
    std::string name;
    std::string object;
    std::vector<std::string> args;
    const void* behaviorRoot;  // the root of the worker the report went to
};

class Recorder {
public:
    // Registers slots 0 and 6 (and forgets what an earlier recorder saw); unregisters on destruction.
    Recorder();
    ~Recorder();

    std::vector<LogEntry> logs();
    std::vector<Report> reports();
    // The reports as "name|object|arg..." rows.
    std::vector<std::string> reportRows();
    bool hasLog(const std::string& text);
    int countLogs(const std::string& text);
    // Waits up to timeoutMs for a log line containing text.
    bool waitForLog(const std::string& text, int timeoutMs);
    void clear();

    static int behaviorRoot;
};

// Runs script in a fresh worker without a document (InitializeParser must have run).
void runInNewWorker(const std::u16string& script, int timeoutMs = 10000);

}  // namespace lumotest
