// Text conversions that build the narrow arguments of host calls.
#pragma once

#include <string>

namespace kova {

// One byte per UTF-16 unit: 0x20..0x7E and NUL pass, everything else becomes '?'.
std::string StringToStdString(const std::u16string& text);
// Lower-cases with tolower and compares; false when either is null.
bool equalIgnoringCaseC(const char* a, const char* b);

}  // namespace kova
