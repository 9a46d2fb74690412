// Counts of the changes to every tree: answers kept about where nodes lie (the style elements in
// a document, what lies above a node) or what they hold (a style's text) stay true while the
// counts they were taken under are unchanged.
#pragma once

#include <cstdint>

namespace TreeChanges {

// Raised by every link of a child and every unlink; never 0.
uint64_t links();
// Raised only when a node leaves its parent (or its parent dies). Links alone never move a node
// that had a parent, so what lay above a node stays above it while this is unchanged.
uint64_t unlinks();
// Raised when the data of a text, comment or other character-data node changes.
uint64_t texts();
void noteLink();
void noteUnlink();
void noteText();

}  // namespace TreeChanges
