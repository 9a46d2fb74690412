#include "os/address_range.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <cinttypes>
#include <cstdio>
#include <cstdint>
#include <unistd.h>

namespace OS {

namespace {

constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;

}  // namespace

// Aligned to kReleaseUnit: the extra head and tail of a larger mapping are given back.
AddressRange::AddressRange(size_t bytes) {
    for (size_t tried = bytes; tried >= kReleaseUnit; tried /= 2) {
        void* mapped = mmap(nullptr, tried + kReleaseUnit, PROT_READ | PROT_WRITE, kFlags, -1, 0);
        if (mapped == MAP_FAILED)
            continue;
        char* start = static_cast<char*>(mapped);
        const size_t head = (kReleaseUnit - reinterpret_cast<uintptr_t>(start) % kReleaseUnit) % kReleaseUnit;
        if (head)
            munmap(start, head);
        munmap(start + head + tried, kReleaseUnit - head);
        base_ = start + head;
        size_ = tried;
        return;
    }
}

AddressRange::~AddressRange() {
    if (base_)
        munmap(base_, size_);
}

bool AddressRange::available(size_t bytes) {
    void* mapped = mmap(nullptr, bytes, PROT_NONE, kFlags, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    munmap(mapped, bytes);
    return true;
}

uint64_t AddressRange::spaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    // The first field of statm: the pages mapped now.
    uint64_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%" SCNu64, &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const uint64_t mapped = pages * pageSize();
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

size_t AddressRange::pageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

bool AddressRange::contains(const void* address) const {
    const char* at = static_cast<const char*>(address);
    return base_ && at >= base_ && at < base_ + size_;
}

void AddressRange::release(size_t offset, size_t bytes) {
    char* start = base_ + offset;
    // Mapped anew in place: the old pages and, for a whole unit, the tables that mapped them go.
    if (bytes % kReleaseUnit == 0 && offset % kReleaseUnit == 0 &&
        mmap(start, bytes, PROT_READ | PROT_WRITE, kFlags | MAP_FIXED, -1, 0) != MAP_FAILED)
        return;
    madvise(start, bytes, MADV_DONTNEED);
}

}  // namespace OS
