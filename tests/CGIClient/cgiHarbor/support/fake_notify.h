// Points the by-name load of "libvxnotify.so" at the recording fake library while it lives.
#pragma once

#include <dlfcn.h>

#include <string>

#include "os/library.h"

class FakeNotify {
public:
    FakeNotify() {
        // Our own load keeps the fake, and what it recorded, alive between the wrapper's loads.
        library_ = ::dlopen(VXNOTIFY_FAKE_PATH, RTLD_NOW | RTLD_LOCAL);
        OS::redirectLibrary("libvxnotify.so", VXNOTIFY_FAKE_PATH);
        take();
    }
    ~FakeNotify() {
        OS::redirectLibrary("libvxnotify.so", "");
        if (library_)
            ::dlclose(library_);
    }
    bool loaded() const { return library_ != nullptr; }

    // The calls recorded since the last take, one per line.
    std::string take() {
        using Take = const char* (*)();
        auto takeCalls = reinterpret_cast<Take>(library_ ? ::dlsym(library_, "vxnotify_fake_take_calls") : nullptr);
        return takeCalls ? takeCalls() : "";
    }

private:
    void* library_ = nullptr;
};
