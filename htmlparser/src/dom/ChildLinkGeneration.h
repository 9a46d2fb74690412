// Counts of changes to the child lists of every tree: answers kept about where nodes lie (the
// style elements in a document, what lies above a node) hold while the count they were taken
// under is unchanged.
#pragma once

#include <cstdint>

namespace ChildLinkGeneration {

// Raised by every link of a child and every unlink; never 0.
uint64_t links();
// Raised only when a node leaves its parent (or its parent dies). Links alone never move a node
// that had a parent, so what lay above a node stays above it while this is unchanged.
uint64_t unlinks();
void noteLink();
void noteUnlink();

}  // namespace ChildLinkGeneration
