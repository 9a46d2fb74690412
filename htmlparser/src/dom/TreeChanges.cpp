#include "dom/TreeChanges.h"

#include <atomic>

namespace {

// Shared by the documents of every thread: a node may lie below a node of another document.
std::atomic<uint64_t> linkCount{1};
std::atomic<uint64_t> unlinkCount{1};
std::atomic<uint64_t> textCount{1};

}  // namespace

uint64_t TreeChanges::styleLinks()
{
    return linkCount.load(std::memory_order_relaxed);
}

uint64_t TreeChanges::styleUnlinks()
{
    return unlinkCount.load(std::memory_order_relaxed);
}

uint64_t TreeChanges::texts()
{
    return textCount.load(std::memory_order_relaxed);
}

void TreeChanges::noteStyleLink()
{
    linkCount.fetch_add(1, std::memory_order_relaxed);
}

void TreeChanges::noteStyleUnlink()
{
    unlinkCount.fetch_add(1, std::memory_order_relaxed);
    linkCount.fetch_add(1, std::memory_order_relaxed);
}

void TreeChanges::noteText()
{
    textCount.fetch_add(1, std::memory_order_relaxed);
}
