#include "dom/NodeListCleanGeneration.h"

#include <atomic>

namespace {

// Shared by the documents of every thread.
std::atomic<uint64_t> generation{1};

}  // namespace

uint64_t NodeListCleanGeneration::current()
{
    return generation.load(std::memory_order_relaxed);
}

void NodeListCleanGeneration::advance()
{
    generation.fetch_add(1, std::memory_order_relaxed);
}
