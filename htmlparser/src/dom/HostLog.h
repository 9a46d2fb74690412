// The log lines of the document side reach the host through this seam: the library points it at
// its host-event log at start-up; tests install a recorder. Nothing is written while unset.
#pragma once

#include <string>

namespace HostLog {

using Writer = void (*)(int level, const std::u16string& text, const char* file, int line);
using EnabledTest = bool (*)();

void install(Writer, EnabledTest);
bool enabled();
void write(int level, const std::u16string& text, const char* file, int line);

}  // namespace HostLog
