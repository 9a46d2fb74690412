// A range of address space whose pages get memory only when first written, and can give it back
// while the range stays reserved (no other mapping takes those addresses).
#pragma once

#include <cstddef>
#include <cstdint>

namespace OS {

class AddressRange {
public:
    // Reserves bytes (a multiple of kReleaseUnit), aligned to kReleaseUnit, or half as much, and so
    // on down to kReleaseUnit, where the system refuses that much; size() 0 when it refuses all.
    explicit AddressRange(size_t bytes);
    ~AddressRange();
    AddressRange(const AddressRange&) = delete;
    AddressRange& operator=(const AddressRange&) = delete;

    // The system's page size, and the unit whose release also returns the tables that map it.
    static size_t pageSize();
    // Whether the system would reserve bytes now (the probe is given back at once): the address
    // space left under a limit such as prlimit --as.
    static bool available(size_t bytes);
    // The address space the process may still map under its limit (RLIMIT_AS); UINT64_MAX
    // without one.
    static uint64_t spaceLeft();
    static constexpr size_t kReleaseUnit = size_t(2) << 20;

    char* base() const { return base_; }
    size_t size() const { return size_; }
    bool contains(const void* address) const;
    // Gives back the memory of [offset, offset + bytes), page-aligned; it reads as zeros after. A
    // whole, aligned kReleaseUnit returns its page tables too.
    void release(size_t offset, size_t bytes);

private:
    char* base_ = nullptr;
    size_t size_ = 0;
};

}  // namespace OS
