// Text conversions that build the narrow arguments of host calls. Each narrows its text in one
// pass, a block of units at a time, into the one buffer it answers.
#pragma once

#include <v8.h>

#include <string>

class String;

namespace kova {

// One byte per UTF-16 unit: 0x20..0x7E and NUL pass, everything else becomes '?'.
std::string StringToStdString(const std::u16string& text);
std::string StringToStdString(const String& text);
// The same narrowing of a script value's string conversion, read from the engine's string without
// a copy of the whole text in between; empty when the conversion fails (its exception swallowed).
std::string V8ValueToReportText(v8::Isolate* isolate, v8::Local<v8::Value> value);
// One byte per UTF-16 unit of a script value's string conversion: its low byte, a zero low byte
// as a blank; empty when the conversion fails (its exception left to the script).
std::string V8ValueToLowBytes(v8::Isolate* isolate, v8::Local<v8::Value> value);
// The units unchanged; the null String gives the empty text.
std::u16string StringToStdWString(const String& text);
// UTF-8 of the value's string conversion, up to its first NUL; empty while execution is terminating
// or when the conversion fails.
std::string V8ValueToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value);
// Lower-cases with tolower and compares; false when either is null.
bool equalIgnoringCaseC(const char* a, const char* b);

}  // namespace kova
