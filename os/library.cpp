#include "os/library.h"

#include <dlfcn.h>

namespace OS {

LibraryHandle loadLibrary(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* libraryFunction(LibraryHandle library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void freeLibrary(LibraryHandle library) {
    if (library)
        dlclose(library);
}

}  // namespace OS
