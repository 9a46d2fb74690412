// Loading a shared library by its bare name at run time, as the system's loader finds it.
#pragma once

#include <string>

namespace OS {

using RuntimeLibrary = void*;

// Loads "lib<name>.so" by name: the loader searches the program's runpath and the system folders,
// never the working directory. Null on failure.
RuntimeLibrary openRuntimeLibrary(const std::string& name);
// The address of an exported function, or null.
void* runtimeLibraryFunction(RuntimeLibrary library, const char* function);
// Releases one load; true on success.
bool closeRuntimeLibrary(RuntimeLibrary library);
// The loader's text for the last failure of the calling thread (empty when none).
std::string runtimeLibraryError();

// Makes openRuntimeLibrary(name) load the file at path instead (tests); an empty path removes it.
void redirectRuntimeLibrary(const std::string& name, const std::string& path);

}  // namespace OS
