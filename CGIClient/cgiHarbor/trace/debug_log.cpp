/*
 * Formats trace lines with a module and program prefix and hands them to a sink, by default one
 * that passes them to the log client with time, process and thread. One shared record holds the
 * names and the optional trace library. Start-up installs forwarders so that lines from lower
 * layers take the same path. As the log client itself uses those layers, lines that arise while it
 * sends go to the library only, which stops the path from feeding itself.
 */
#include "trace/debug_log.h"

#include <cstdio>
#include <cstring>

#include "com/layer_trace.h"
#include "ipc/layer_trace.h"
#include "os/clock.h"
#include "os/code_page.h"
#include "os/library.h"
#include "os/module_file.h"
#include "os/process_id.h"
#include "os/thread.h"
#include "os/utf8_conversion.h"
#include "text/mbwc.h"
#include "trace/log_client.h"

namespace DebugLog {

namespace {

using InitEntry = int (*)(const char*, const char*, const char*);
using TraceAEntry = void (*)(const char*, int, int, const char*, ...);

constexpr size_t kModuleNameChars = 1023;
constexpr size_t kProgramFileChars = 259;

// The process-wide trace state; the program runs one thread.
struct Record {
    std::string moduleName;
    std::string programFileName;
    bool fileNameRead = false;
    OS::LibraryHandle library = nullptr;
    InitEntry initEntry = nullptr;
    TraceAEntry traceAEntry = nullptr;
};

// A function-local static is built on first use, so a line traced during another file's static
// initialisation finds it ready.
Record& record() {
    static Record state;
    return state;
}

std::string programFileName() {
    std::string path = OS::moduleFileName();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, kProgramFileChars);
}

// The record, with the program file name read again on the first line of the process.
Record& lineRecord() {
    Record& state = record();
    if (!state.fileNameRead) {
        state.programFileName = programFileName();
        state.fileNameRead = true;
    }
    return state;
}

std::string composeFromList(const char* format, va_list args) {
    Record& state = lineRecord();
    std::string line = "[" + state.moduleName + "][" + state.programFileName + "]";
    // The 5 covers four brackets and one unit kept back: names of 3 and 7 characters leave 4096 -
    // 5 - 10 = 4081 for the text, 4095 in total. The name limits of 1023 and 259 leave at least
    // 2809, so the unsigned subtraction cannot wrap.
    size_t room = kLineUnits - 5 - state.moduleName.size() - state.programFileName.size();
    std::string text(room + 1, '\0');
    int written = std::vsnprintf(&text[0], text.size(), format, args);
    // vsnprintf returns the length that the whole text would have had, so a cut text is held at
    // room; a negative result gives an empty text.
    text.resize(written < 0 ? 0 : std::min(static_cast<size_t>(written), room));
    return line + text;
}

std::u16string fromAnsi(const std::string& text) {
    std::u16string wide;
    MBWC::ToWString(text.c_str(), wide, OS::kCodePageAnsi, 0, nullptr);
    return wide;
}

// The wide line: the module and program names in the ANSI code page's conversion, then the text.
std::u16string composeWide(const std::u16string& text) {
    Record& state = lineRecord();
    const std::u16string module = fromAnsi(state.moduleName);
    const std::u16string program = fromAnsi(state.programFileName);
    // Room is counted on the converted names, since their lengths in UTF-16 units can differ from
    // their byte lengths.
    const size_t room = kLineUnits - 5 - module.size() - program.size();
    return u"[" + module + u"][" + program + u"]" + text.substr(0, room);
}

int32_t nowSeconds() { return static_cast<int32_t>(OS::clock().wallClockMs() / 1000); }

class LogServerSink : public Sink {
public:
    void Write(int level, const char* sourceFile, int line, const std::string& message) override {
        LogClient::LogWriteA(nowSeconds(), OS::currentProcessId(), static_cast<uint32_t>(OS::currentThreadId()),
                             level, sourceFile, line, message.c_str());
    }

    void WriteW(int level, const char* sourceFile, int line, const std::u16string& message) override {
        // A null source name is replaced by an empty one, because a std::string must not be built
        // from null.
        LogClient::LogWrite(nowSeconds(), OS::currentProcessId(), static_cast<uint32_t>(OS::currentThreadId()),
                            level, fromAnsi(sourceFile ? sourceFile : "").c_str(), line, message.c_str());
    }
};

// Returns a reference to the static pointer so that SetSink can assign through it; null stands for
// the log server.
Sink*& installedSink() {
    static Sink* sink = nullptr;
    return sink;
}

Sink& sink() {
    static LogServerSink logServer;
    return installedSink() ? *installedSink() : logServer;
}

// Lines of the message, pipe and database layers join the program's trace; those that arise while
// the log client sends a line go to the trace library only.
void forwardLayerLine(int level, const char* source, int line, const std::string& text) {
    // The text goes in as an argument of "%s", so percent signs in it are not taken as format
    // directives.
    if (LogClient::Sending())
        TraceLibraryA(level, source, line, "%s", text.c_str());
    else
        TraceA(level, source, line, "%s", text.c_str());
}

// Wide lines stay wide up to the log server.
void forwardDatabaseLayerLine(const LayerTrace::Line& line) {
    // The trace library takes narrow text, so a wide line that may not go to the server is turned
    // into UTF-8 for it.
    if (line.narrow)
        forwardLayerLine(line.level, line.sourceFile, line.line, line.narrowText);
    else if (LogClient::Sending())
        TraceLibraryA(line.level, line.sourceFile, line.line, "%s", OS::utf8FromWide(line.text).c_str());
    else
        TraceW(line.level, line.sourceFile, line.line, line.text);
}

}  // namespace

// Only the pointer is kept: the replacement must outlive its use as the sink.
Sink* SetSink(Sink* replacement) {
    Sink* previous = installedSink();
    installedSink() = replacement;
    return previous;
}

std::string ComposeLine(const char* format, va_list args) { return composeFromList(format, args); }

std::string TraceFolder(const std::string& programPath, int levels) {
    int seen = 0;
    // Counts separators from the end: for "/opt/app/cgi/x.cgi" and levels 1, the slash before the
    // file is the first and the one before "cgi" the second, which gives "/opt/app/". With levels
    // 0 the result is the program's own folder.
    for (size_t i = programPath.size(); i-- > 0;) {
        if (programPath[i] == '/' && ++seen == levels + 1)
            return programPath.substr(0, i + 1);
    }
    return {};
}

int Init(const char* settingsFile, const char* libraryName, int levels, const char* moduleName,
         bool libraryInFolder) {
    // Installed before the folder checks, so lower-layer lines are forwarded even when Init
    // returns 0.
    IpcTrace::setSink(forwardLayerLine);
    LayerTrace::setSink(forwardDatabaseLayerLine);
    std::string path = OS::moduleFileName();
    if (path.empty())
        return 0;
    std::string folder = TraceFolder(path, levels);
    if (folder.empty())
        return 0;
    std::string settingsPath = folder + (settingsFile ? settingsFile : "");
    std::string libraryPath = libraryInFolder ? folder + libraryName : std::string(libraryName);
    // skipLoading is true here, so the call sets the module name and drops an earlier binding
    // without opening the library.
    LoadTraceLibrary(settingsPath.c_str(), libraryPath.c_str(), moduleName, true);
    return 1;
}

bool LoadTraceLibrary(const char* settingsPath, const char* libraryPath, const char* moduleName,
                      bool skipLoading) {
    Record& state = record();
    state.moduleName = moduleName ? std::string(moduleName).substr(0, kModuleNameChars) : std::string();
    // The entry points lie in the library being freed, so they are cleared with it; a failed load
    // then leaves null pointers, not stale addresses.
    OS::freeLibrary(state.library);
    state.library = nullptr;
    state.initEntry = nullptr;
    state.traceAEntry = nullptr;
    bool started = false;
    if (!skipLoading) {
        state.library = OS::loadLibrary(libraryPath);
        if (state.library) {
            state.initEntry = reinterpret_cast<InitEntry>(OS::libraryFunction(state.library, "SD_InitDebug_with_Ini_0200"));
            if (state.initEntry) {
                state.initEntry(settingsPath, __DATE__, __TIME__);
                started = true;
            }
            // Looked up even when the start-up entry is absent, but TraceLibraryA demands the
            // library and both entries, so such a library receives no lines.
            state.traceAEntry = reinterpret_cast<TraceAEntry>(OS::libraryFunction(state.library, "SD_TraceA_0200"));
        }
    }
    state.programFileName = programFileName();
    return started;
}

void TraceA(int level, const char* sourceFile, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = composeFromList(format, args);
    va_end(args);
    sink().Write(level, sourceFile, line, message);
}

void TraceW(int level, const char* sourceFile, int line, const std::u16string& text) {
    sink().WriteW(level, sourceFile, line, composeWide(text));
}

void TraceLibraryA(int level, const char* sourceFile, int line, const char* format, ...) {
    Record& state = record();
    if (!state.library || !state.initEntry || !state.traceAEntry)
        return;
    va_list args;
    va_start(args, format);
    std::string message = composeFromList(format, args);
    va_end(args);
    // The entry takes source and line before level, unlike the functions here. The composed line
    // is passed through "%s" so that percent signs in it survive.
    state.traceAEntry(sourceFile, line, level, "%s", message.c_str());
}

}  // namespace DebugLog
