// Pointer probes in the manner of IsBadReadPtr / IsBadStringPtrW, through process_vm_readv.
#pragma once

#include <cstddef>
#include <string>

namespace OS {

// True when size bytes at address can be read (size 0: always true).
bool isReadable(const void* address, size_t size);
// Copies a NUL-terminated UTF-16 string, checking each page before reading it.
// False when a part up to the NUL cannot be read; out is then untouched.
bool copyReadableWideString(const char16_t* text, std::u16string* out);

}  // namespace OS
