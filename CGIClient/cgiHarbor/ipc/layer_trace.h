// Trace lines of the message and pipe layers. The program's debug-trace front end installs the
// sink; until then the lines go nowhere.
#pragma once

#include <string>

namespace IpcTrace {

// Receives one composed line: the level, the source name, the line number and the text (UTF-8).
using Sink = void (*)(int level, const char* source, int line, const std::string& text);

// Installs a sink (null: none) and returns the previous one.
Sink setSink(Sink sink);

// printf-style; every argument is a narrow text or a number.
void write(int level, const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

}  // namespace IpcTrace
