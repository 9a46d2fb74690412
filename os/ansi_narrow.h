// UTF-16 text to the ANSI code page (windows-1252), '?' for what it cannot hold.
#pragma once

#include <string>

namespace OS {

std::string toAnsiNarrow(const std::u16string& text);

}  // namespace OS
