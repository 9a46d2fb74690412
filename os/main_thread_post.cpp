/*
 * Adds each post to one process-wide atomic counter, ignores the arguments and reports success;
 * any thread may post.
 */
#include "os/main_thread_post.h"

#include <atomic>

namespace OS {

namespace {
std::atomic<uint64_t> postCount{0};
}

bool postWindowMessage(uintptr_t, uint32_t, uintptr_t, intptr_t) {
    postCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

uint64_t postedWindowMessageCount() {
    return postCount.load(std::memory_order_relaxed);
}

}  // namespace OS
