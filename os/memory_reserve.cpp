#include "os/memory_reserve.h"

#include <sys/mman.h>

#include <atomic>

namespace OS {

namespace MemoryReserve {

namespace {

std::atomic<void*> reserve{nullptr};

void* mapped(size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

}  // namespace

void hold() {
    if (reserve.load())
        return;
    // Twice the size, to know that as much again stays free; the upper half goes back at once.
    void* block = mapped(2 * kBytes);
    if (!block)
        return;
    munmap(static_cast<char*>(block) + kBytes, kBytes);
    void* expected = nullptr;
    if (!reserve.compare_exchange_strong(expected, block))
        munmap(block, kBytes);
}

bool release() noexcept {
    void* block = reserve.exchange(nullptr);
    if (!block)
        return false;
    munmap(block, kBytes);
    return true;
}

bool held() { return reserve.load() != nullptr; }

}  // namespace MemoryReserve

}  // namespace OS
