#include "dom/ChildLinkGeneration.h"

#include <atomic>

namespace {

// Shared by the documents of every thread: a node may lie below a node of another document.
std::atomic<uint64_t> linkCount{1};
std::atomic<uint64_t> unlinkCount{1};

}  // namespace

uint64_t ChildLinkGeneration::links()
{
    return linkCount.load(std::memory_order_relaxed);
}

uint64_t ChildLinkGeneration::unlinks()
{
    return unlinkCount.load(std::memory_order_relaxed);
}

void ChildLinkGeneration::noteLink()
{
    linkCount.fetch_add(1, std::memory_order_relaxed);
}

void ChildLinkGeneration::noteUnlink()
{
    unlinkCount.fetch_add(1, std::memory_order_relaxed);
    linkCount.fetch_add(1, std::memory_order_relaxed);
}
