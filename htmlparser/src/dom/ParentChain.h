// Where a node's parent chain leads, for questions asked again and again of nodes deep in one
// tree (each style element's notice asks whether its parent's chain reaches its document).
#pragma once

class Node;

namespace ParentChain {

// The first node at or above the given one that is flagged as in its document, or else the top
// of its chain. The nodes walked remember the node found and jump to it next time: links only
// hang a node without a parent below another, so it stays above them until some node leaves
// its parent, which forgets every jump. Only nodes that may hold a style element remember (a
// style's parent once the style is linked, and every node above it): only their leaving is counted.
Node* firstInDocumentOrTop(Node*);

}  // namespace ParentChain
