#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "os/address_range.h"

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

uint64_t mappedBytes() {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// Without a limit nothing bounds what is left; under one 512 MiB past what the process maps, about
// that much is left, and the system reserves a range inside it and refuses one past it.
TEST(AddressRange, SpaceLeftIsTheLimitLessWhatIsMapped) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator needs the whole address space";
#else
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            if (limit.rlim_cur == RLIM_INFINITY && OS::AddressRange::spaceLeft() != UINT64_MAX)
                std::_Exit(1);
            limit.rlim_cur = mappedBytes() + 512 * kMiB;
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                std::_Exit(2);
            const uint64_t left = OS::AddressRange::spaceLeft();
            if (left > 512 * kMiB || left < 448 * kMiB)
                std::_Exit(3);
            std::_Exit(OS::AddressRange::available(256 * kMiB) && !OS::AddressRange::available(600 * kMiB) ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
