#include "jsengine-changes/allocation/engine_new.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<void (*)()> pressureHandler{nullptr};

// The array form keeps to operator new[] so that the engine's delete[] matches it (a sanitizer
// build tells the two apart).
template <void* (*Allocate)(std::size_t, const std::nothrow_t&) noexcept>
void* engineNew(std::size_t bytes) {
    if (void* block = Allocate(bytes, std::nothrow))
        return block;
    if (void (*handler)() = pressureHandler.load()) {
        handler();
        if (void* block = Allocate(bytes, std::nothrow))
            return block;
    }
    std::fputs("Fatal error: the JavaScript engine is out of memory\n", stderr);
    std::abort();
}

}  // namespace

extern "C" void* lumo_engine_new(std::size_t bytes) { return engineNew<::operator new>(bytes); }

extern "C" void* lumo_engine_new_array(std::size_t bytes) { return engineNew<::operator new[]>(bytes); }

extern "C" void lumo_set_engine_memory_pressure_handler(void (*handler)()) { pressureHandler = handler; }
