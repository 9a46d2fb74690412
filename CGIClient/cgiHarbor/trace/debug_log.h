// The debug-trace front end: composes "[module][program]text" lines and sends each to the log server.
#pragma once

#include <cstdarg>
#include <string>

namespace DebugLog {

constexpr int kLineUnits = 4096;

// Finds the trace folder (levels folders above the program's own) and names the module.
// Returns 1 when the folder was found, else 0 (tracing still works, with an empty module name).
int Init(const char* settingsFile, const char* libraryName, int levels, const char* moduleName,
         bool libraryInFolder);
// Names the module; unless skipLoading, loads the trace library (a bare file name, see
// OS::loadLibrary) and binds its entry points (replacing an earlier binding).
// True when the library's start-up entry point was called.
bool LoadTraceLibrary(const char* settingsPath, const char* libraryPath, const char* moduleName,
                      bool skipLoading);

void TraceA(int level, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// A wide line whose text is formatted already (UTF-16); it reaches the log server as it is.
void TraceW(int level, const char* sourceFile, int line, const std::u16string& text);
// A line for the trace library only: the log client reports its own failures with it.
void TraceLibraryA(int level, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Where composed lines go: the log server unless a test installed another sink.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(int level, const char* sourceFile, int line, const std::string& message) = 0;
    virtual void WriteW(int level, const char* sourceFile, int line, const std::u16string& message) = 0;
};
// Installs a replacement (null restores the log server); returns the previous one.
Sink* SetSink(Sink* replacement);

// The message line for a formatted text: "[" module "][" program file "]" text, cut to 4095 characters.
std::string ComposeLine(const char* format, va_list args);

// The folder that Init takes for a program path, with its trailing separator; empty when the
// path has too few separators.
std::string TraceFolder(const std::string& programPath, int levels);

}  // namespace DebugLog
