/*
 * Draws increasing values from one atomic counter, starting at 1.
 */
#include "dom/CollectionVersions.h"

#include <atomic>

namespace {

std::atomic<uint64_t> last{0};

}  // namespace

uint64_t CollectionVersions::next()
{
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
