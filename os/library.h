// Loading a shared library by name and finding its functions.
#pragma once

#include <string>

namespace OS {

using LibraryHandle = void*;

// A name without a slash is searched the system's way; null when it cannot be loaded.
LibraryHandle loadLibrary(const std::string& name);
// Null when the library has no such symbol.
void* libraryFunction(LibraryHandle library, const char* name);
void freeLibrary(LibraryHandle library);

}  // namespace OS
