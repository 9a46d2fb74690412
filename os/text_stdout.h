// Standard output with the bytes a Windows text-mode stream sends: every LF goes out as CR LF.
#pragma once

#include <string>

namespace OS {

// The text as a text-mode stream would write it.
std::string textModeBytes(const std::string& text);
// Writes textModeBytes(text) to standard output in full within timeoutMs (-1: no limit); false
// when the write failed or the output took no more bytes in time.
bool writeStandardOutputText(const std::string& text, int timeoutMs);

}  // namespace OS
