// Trace lines of the database layer and the classes it uses (COM initiator, notification
// wrapper), handed to one replaceable sink; the debug-trace front end installs it.
#pragma once

#include <string>

namespace LayerTrace {

struct Line {
    int level;
    const char* sourceFile;
    int line;
    bool narrow;           // traced with narrow text: the message is in narrowText
    std::u16string text;   // wide lines
    std::string narrowText;
};

using Sink = void (*)(const Line&);

// Installs the sink (null drops every line); returns the previous one.
Sink setSink(Sink sink);

// A wide line, formatted with printf rules (%s arguments are UTF-8), at most 4095 units.
void traceW(int level, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// A narrow line, formatted with printf rules, at most 4095 bytes.
void traceA(int level, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

}  // namespace LayerTrace
