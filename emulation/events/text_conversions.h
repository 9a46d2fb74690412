// Text conversions that build the narrow arguments of host calls.
#pragma once

#include <v8.h>

#include <string>

class String;

namespace kova {

// One byte per UTF-16 unit: 0x20..0x7E and NUL pass, everything else becomes '?'.
std::string StringToStdString(const std::u16string& text);
std::string StringToStdString(const String& text);
// The units unchanged; the null String gives the empty text.
std::u16string StringToStdWString(const String& text);
// UTF-8 of the value's string conversion, up to its first NUL; empty while execution is terminating
// or when the conversion fails.
std::string V8ValueToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value);
// Lower-cases with tolower and compares; false when either is null.
bool equalIgnoringCaseC(const char* a, const char* b);

}  // namespace kova
