// Reads a value from an INI file the way the Windows private-profile API does.
#pragma once

namespace OS {

// Section and key match without regard to case; the first match wins. The value is trimmed and
// loses one pair of enclosing quotes. Copies at most size - 1 characters and a terminator; gives
// the default when the file, section or key is missing. Returns the characters copied.
int getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* path);

}  // namespace OS
