#include "vxdbg20.h"

#include <cstdarg>
#include <cstdio>

namespace {

bool started = false;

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
}
