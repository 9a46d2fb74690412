// Finding an element again in a document: the first element, in document order, that a given
// element is equal to (Node::isEqualNode) and whose tag matches its own. Every subtree of the
// document gets a shape in one walk (its node count and a hash of what isEqualNode compares, which
// every element equal to the given one shares with it); only elements of the given element's
// shape are compared with it in depth. Those cannot contain one another, so all the comparisons
// together read each node of the document at most once.
#pragma once

class Document;
class Element;

// The first element of the document's tree that the element is equal to: the element itself when
// it is in that tree, equal to itself and no element before it is equal to it; null when none is.
Element* firstEqualElement(Document*, Element*);
