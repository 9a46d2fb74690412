// Counts of the changes to every tree that may concern a style element: answers kept about where
// style elements lie (the style elements in a document, what lies above a style's parent) or what
// they hold (a style's text) stay true while the counts they were taken under are unchanged.
#pragma once

#include <cstdint>

namespace TreeChanges {

// Raised by every link and unlink of a node that may hold a style element (Node::mayHoldStyleElement)
// and of a style element's child; never 0.
uint64_t styleLinks();
// Raised only when a node that may hold a style element leaves its parent (or its parent dies).
// Links alone never move a node that had a parent, so what lay above such a node stays above it
// while this is unchanged.
uint64_t styleUnlinks();
// Raised when the data of a text, comment or other character-data node changes.
uint64_t texts();
void noteStyleLink();
void noteStyleUnlink();
void noteText();

}  // namespace TreeChanges
