// Request text inside trace lines and commands, whose fields are TAB-separated lines.
#pragma once

#include <string>

// True when the text holds no TAB, CR or LF.
bool IsSingleField(const std::string& text);
// The text with each TAB, CR and LF replaced by a space.
std::string TraceSafe(const std::string& text);
