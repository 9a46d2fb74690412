/*
 * Wraps the dynamic loader and keeps its error text per thread. Each load, lookup and release
 * clears the old text first, so libraryError() speaks of the latest call only. A shared,
 * mutex-guarded table can send a library name to another file.
 */
#include "os/library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace OS {
namespace {

std::mutex redirectMutex;
std::map<std::string, std::string> redirects;
thread_local std::string lastError;

// dlerror() hands out its text once and then forgets it, so the text is copied at once.
void noteError() {
    const char* text = ::dlerror();
    lastError = text ? text : "";
}

std::string fileToLoad(const std::string& fileName) {
    std::lock_guard<std::mutex> lock(redirectMutex);
    auto found = redirects.find(fileName);
    return found != redirects.end() ? found->second : fileName;
}

}  // namespace

LibraryHandle loadLibrary(const std::string& fileName) {
    lastError.clear();
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        lastError = "not a bare library name: " + fileName;
        return nullptr;
    }
    // The slash check covers the requested name only, so a redirect may hold a full path. RTLD_NOW
    // makes unresolved functions fail here instead of at their first call.
    void* library = ::dlopen(fileToLoad(fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        noteError();
    return library;
}

void* libraryFunction(LibraryHandle library, const char* function) {
    lastError.clear();
    if (!library)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(library, function);
    if (!address)
        noteError();
    return address;
}

bool freeLibrary(LibraryHandle library) {
    lastError.clear();
    // A null handle returns false with an empty error text.
    if (!library)
        return false;
    if (::dlclose(library) == 0)
        return true;
    noteError();
    return false;
}

std::string libraryError() { return lastError; }

void redirectLibrary(const std::string& fileName, const std::string& path) {
    std::lock_guard<std::mutex> lock(redirectMutex);
    if (path.empty())
        redirects.erase(fileName);
    else
        redirects[fileName] = path;
}

}  // namespace OS
