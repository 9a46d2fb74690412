// The generation under which a node's clean stamp holds. A reset of node-list caches walking up
// stamps each node it passes: the node and every ancestor it has hold no filled cache. That stays
// true while no cache record anywhere is filled and every tree change resets from the new parent
// up, so a later reset may stop at a node stamped in the current generation. Filling a record, or
// changing the tree without a reset, starts a new generation.
#pragma once

#include <cstdint>

namespace NodeListCleanGeneration {

// Never 0, the stamp of a node no reset has passed; it rises by one per generation and stays
// below 2^55, the width of a stamp, in any life of a process.
uint64_t current();
void advance();

}  // namespace NodeListCleanGeneration
