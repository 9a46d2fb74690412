#include "jsengine-changes/allocation/engine_new.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<void (*)()> pressureHandler{nullptr};

void* engineNew(std::size_t bytes) {
    if (void* block = ::operator new(bytes, std::nothrow))
        return block;
    if (void (*handler)() = pressureHandler.load()) {
        handler();
        if (void* block = ::operator new(bytes, std::nothrow))
            return block;
    }
    std::fputs("Fatal error: the JavaScript engine is out of memory\n", stderr);
    std::abort();
}

}  // namespace

extern "C" void* lumo_engine_new(std::size_t bytes) { return engineNew(bytes); }

extern "C" void* lumo_engine_new_array(std::size_t bytes) { return engineNew(bytes); }

extern "C" void lumo_set_engine_memory_pressure_handler(void (*handler)()) { pressureHandler = handler; }
