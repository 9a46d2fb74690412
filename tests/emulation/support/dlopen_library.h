// The library as a host loads it: opened from its file once per process, every export reached by
// its name. LUMO_DL(V8Initialize)() calls the loaded library's V8Initialize.
#pragma once

#include <dlfcn.h>

#include "lumo64.h"

namespace lumotest {

inline void* loadedLibrary() {
    static void* const library = dlopen(LUMO64_PATH, RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
Function loadedExport(const char* name) {
    return reinterpret_cast<Function>(dlsym(loadedLibrary(), name));
}

}  // namespace lumotest

#define LUMO_DL(name) (::lumotest::loadedExport<decltype(&name)>(#name))
