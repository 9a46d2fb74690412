// Reads a value from an INI file the way the Windows private-profile API does.
#pragma once

#include "os/deadline.h"

namespace OS {

// Section and key match without regard to case; the first match wins. The value is trimmed and
// loses one pair of enclosing quotes. Copies at most size - 1 characters and a terminator; gives
// the default when the file, section or key is missing, and when the file is no regular file, holds
// more than kMaxSettingsFileBytes or is not read before the deadline (regular_file.h). Returns the
// characters copied.
int getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* path, const Deadline& deadline);

}  // namespace OS
