/*
 * Wraps the dynamic loader and keeps its failure text per thread. Opening, looking up and closing
 * each clear that text first, so it describes the latest of these calls. Redirects are shared by
 * all threads under a mutex and matter only at the next open.
 */
#include "os/runtime_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace OS {
namespace {

std::mutex redirectMutex;
std::map<std::string, std::string> redirects;
thread_local std::string lastError;

void noteError() {
    // dlerror clears its message when it hands it out, so the text is copied at once.
    const char* text = ::dlerror();
    lastError = text ? text : "";
}

std::string fileToLoad(const std::string& name) {
    std::lock_guard<std::mutex> lock(redirectMutex);
    auto found = redirects.find(name);
    return found != redirects.end() ? found->second : "lib" + name + ".so";
}

}  // namespace

RuntimeLibrary openRuntimeLibrary(const std::string& name) {
    lastError.clear();
    // With a slash dlopen would take the name as a path and skip its search.
    if (name.empty() || name.find('/') != std::string::npos) {
        lastError = "not a bare library name: " + name;
        return nullptr;
    }
    void* library = ::dlopen(fileToLoad(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        noteError();
    return library;
}

void* runtimeLibraryFunction(RuntimeLibrary library, const char* function) {
    lastError.clear();
    // To glibc a null handle means the default scope, where another library's symbol could be
    // found.
    if (!library)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(library, function);
    if (!address)
        noteError();
    return address;
}

bool closeRuntimeLibrary(RuntimeLibrary library) {
    lastError.clear();
    if (!library)
        return false;
    if (::dlclose(library) == 0)
        return true;
    noteError();
    return false;
}

std::string runtimeLibraryError() { return lastError; }

void redirectRuntimeLibrary(const std::string& name, const std::string& path) {
    std::lock_guard<std::mutex> lock(redirectMutex);
    if (path.empty())
        redirects.erase(name);
    else
        redirects[name] = path;
}

}  // namespace OS
