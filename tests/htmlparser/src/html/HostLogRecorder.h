// Records the host log lines sent while it lives.
#pragma once

#include <string>
#include <vector>

#include "dom/HostLog.h"

namespace htmltest {

struct LogLine {
    int level;
    std::u16string text;
    std::string file;
    int line;
};

// The line list is static: it stays readable after a recorder is destroyed and is emptied by the
// next one. Use one recorder at a time, since any destructor removes whatever callback is
// installed.
class HostLogRecorder {
public:
    HostLogRecorder()
    {
        lines().clear();
        HostLog::install(record, nullptr);
    }
    ~HostLogRecorder() { HostLog::install(nullptr, nullptr); }
    static std::vector<LogLine>& lines()
    {
        static std::vector<LogLine> recorded;
        return recorded;
    }

private:
    static void record(int level, const std::u16string& text, const char* file, int line)
    {
        lines().push_back({ level, text, file, line });
    }
};

}  // namespace htmltest
