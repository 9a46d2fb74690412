// Loading a shared library by its file name at run time and finding its functions.
#pragma once

#include <string>

namespace OS {

using LibraryHandle = void*;

// Loads a library by its bare file name ("libvxnotify.so"): the loader searches the program's run
// path and the system folders, never the working directory. Names containing '/' are refused.
// Null on failure.
LibraryHandle loadLibrary(const std::string& fileName);
// The address of an exported function, or null.
void* libraryFunction(LibraryHandle library, const char* function);
// Releases one load; true on success.
bool freeLibrary(LibraryHandle library);
// The loader's text for the last failure of the calling thread (empty when none).
std::string libraryError();

// Makes loadLibrary(fileName) load the file at path instead (tests); an empty path removes it.
void redirectLibrary(const std::string& fileName, const std::string& path);

}  // namespace OS
