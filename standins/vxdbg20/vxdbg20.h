// vxdbg20: the debug-trace library, loaded by name at run time. Lines go to standard error.
#pragma once

extern "C" {
// Reads nothing; remembers that tracing was started. Returns 1.
int SD_InitDebug_with_Ini_0200(const char* settingsPath, const char* buildDate, const char* buildTime);
// One printf-style line, once tracing was started.
void SD_TraceA_0200(const char* sourceFile, int line, int level, const char* format, ...);
}
