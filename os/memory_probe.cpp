/*
 * Tests memory by having the kernel copy it, so an unmapped address gives a failed call instead of
 * a fault signal. Both functions go page by page, because readability can change only at a page
 * boundary. The answer holds for the moment of the call; another thread may unmap the memory
 * afterwards.
 */
#include "os/memory_probe.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace OS {

namespace {

bool readOwn(const void* address, void* buffer, size_t size) {
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    // A partial copy counts as unreadable too.
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

size_t pageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

bool isReadable(const void* address, size_t size) {
    if (size == 0)
        return true;
    if (!address)
        return false;
    std::vector<unsigned char> buffer(std::min(size, pageSize()));
    auto at = reinterpret_cast<uintptr_t>(address);
    for (size_t left = size; left > 0;) {
        // With 4096-byte pages, 32 bytes at 0x1ff0 are read as 16 up to the page end and 16 from
        // 0x2000.
        const size_t chunk = std::min(left, pageSize() - at % pageSize());
        if (!readOwn(reinterpret_cast<const void*>(at), buffer.data(), chunk))
            return false;
        at += chunk;
        left -= chunk;
    }
    return true;
}

bool copyReadableWideString(const char16_t* text, std::u16string* out) {
    // Alignment ensures that no character straddles two pages, so each chunk holds whole units.
    if (!text || reinterpret_cast<uintptr_t>(text) % alignof(char16_t))
        return false;
    std::u16string copy;
    std::vector<char16_t> page(pageSize() / sizeof(char16_t));
    auto at = reinterpret_cast<uintptr_t>(text);
    for (;;) {
        // Stopping at the page end lets a string that ends just before an unmapped page still be
        // copied.
        const size_t bytes = pageSize() - at % pageSize();
        if (!readOwn(reinterpret_cast<const void*>(at), page.data(), bytes))
            return false;
        const size_t units = bytes / sizeof(char16_t);
        for (size_t i = 0; i < units; ++i) {
            if (page[i] == 0) {
                copy.append(page.data(), i);
                *out = std::move(copy);
                return true;
            }
        }
        copy.append(page.data(), units);
        at += bytes;
    }
}

}  // namespace OS
