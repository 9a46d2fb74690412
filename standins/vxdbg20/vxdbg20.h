// vxdbg20: the debug-trace library, loaded by name at run time. Lines go to standard error.
#pragma once

#include <cstdint>

extern "C" {
// Reads nothing; remembers that tracing was started. Returns 1.
int SD_InitDebug_with_Ini_0200(const char* settingsPath, const char* buildDate, const char* buildTime);
void SD_TraceA_0200(const char* sourceFile, int line, int level, const char* format, ...);
void SD_TraceW_0200(const char16_t* sourceFile, int line, int level, const char16_t* text);
void SD_TraceW(int, int, int, const char16_t* sourceFile, int line, int level, const char16_t* text);
void SD_SetDebugMsg(const char* text);
void SD_DbLogTrace(int level, const char* text);
}
