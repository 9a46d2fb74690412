// The log lines of the document side reach the host through this seam, and so does the request
// to decode an encoded script (host event 4): the library points both at its host events at
// start-up; tests install recorders. Nothing is sent while unset.
#pragma once

#include <string>

namespace HostLog {

using Writer = void (*)(int level, const std::u16string& text, const char* file, int line);
using EnabledTest = bool (*)();

void install(Writer, EnabledTest);
bool enabled();
void write(int level, const std::u16string& text, const char* file, int line);

// The host may fill |answer| with the decoded script; without a decoder it stays as it is.
using Decoder = void (*)(const char16_t* text, int length, std::u16string* answer);
void installDecoder(Decoder);
void forwardEvent4(const char16_t* text, int length, std::u16string* answer);

}  // namespace HostLog
