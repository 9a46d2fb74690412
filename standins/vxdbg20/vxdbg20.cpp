/*
 * Writes trace lines to standard error once tracing has been started; before that the trace calls
 * do nothing. They share the started flag, which SD_InitDebug_with_Ini_0200 sets and nothing here
 * clears. The C linkage and default visibility keep the function names findable for a program that
 * loads the library by name.
 */
#include "vxdbg20.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

bool started = false;

std::string narrowed(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int SD_InitDebug_with_Ini_0200(const char*, const char*, const char*) {
    started = true;
    return 1;
}

__attribute__((visibility("default"))) void SD_TraceA_0200(const char* sourceFile, int line, int level,
                                                           const char* format, ...) {
    if (!started)
        return;
    std::fprintf(stderr, "vxdbg20 %d %s(%d): ", level, sourceFile ? sourceFile : "", line);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

__attribute__((visibility("default"))) void SD_TraceW_0200(const char16_t* sourceFile, int line, int level,
                                                           const char16_t* text) {
    // The text is an argument and not the format, so a percent sign in it prints as it stands.
    if (started)
        std::fprintf(stderr, "vxdbg20 %d %s(%d): %s\n", level, narrowed(sourceFile).c_str(), line,
                     narrowed(text).c_str());
}

__attribute__((visibility("default"))) void SD_TraceW(int, int, int, const char16_t* sourceFile, int line,
                                                      int level, const char16_t* text) {
    // The three leading numbers are dropped; the started check happens in the function called.
    SD_TraceW_0200(sourceFile, line, level, text);
}

__attribute__((visibility("default"))) void SD_SetDebugMsg(const char* text) {
    if (started)
        std::fprintf(stderr, "vxdbg20 message: %s\n", text ? text : "");
}

__attribute__((visibility("default"))) void SD_DbLogTrace(int level, const char* text) {
    if (started)
        std::fprintf(stderr, "vxdbg20 %d db: %s\n", level, text ? text : "");
}
}
