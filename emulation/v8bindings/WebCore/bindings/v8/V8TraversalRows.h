// The rows of the NodeIterator and TreeWalker interfaces; the first four accessors of each are
// the same traversal reads.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/PlainRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8TraversalCustom.h"

namespace WebCore {

// The first four getters also serve kTreeWalkerAttributes, so a change to one must hold for
// receivers of both interfaces. Being inline constexpr, the table is one object across the
// program, however many sources include it.
inline constexpr AttributeRow kNodeIteratorAttributes[] = {
    plainrows::row("root", V8Traversal::rootGetter),
    plainrows::row("whatToShow", V8Traversal::whatToShowGetter),
    plainrows::row("filter", V8Traversal::filterGetter),
    plainrows::row("expandEntityReferences", V8Traversal::expandEntityReferencesGetter),
    plainrows::row("referenceNode", V8NodeIterator::referenceNodeGetter),
    plainrows::row("pointerBeforeReferenceNode", V8NodeIterator::pointerBeforeReferenceNodeGetter),
};
// Adding or dropping a row stops the build until this number changes too: 6 is the four shared
// reads plus the iterator's own two.
static_assert(sizeof(kNodeIteratorAttributes) / sizeof(AttributeRow) == 6, "six iterator attributes");

inline constexpr MethodRow kNodeIteratorMethods[] = {
    plainrows::method("nextNode", V8NodeIterator::nextNodeCallback),
    plainrows::method("previousNode", V8NodeIterator::previousNodeCallback),
    plainrows::method("detach", V8NodeIterator::detachCallback),
};
static_assert(sizeof(kNodeIteratorMethods) / sizeof(MethodRow) == 3, "three iterator methods");

// Only currentNode passes a setter, so it is the one walker attribute that script can assign.
inline constexpr AttributeRow kTreeWalkerAttributes[] = {
    plainrows::row("root", V8Traversal::rootGetter),
    plainrows::row("whatToShow", V8Traversal::whatToShowGetter),
    plainrows::row("filter", V8Traversal::filterGetter),
    plainrows::row("expandEntityReferences", V8Traversal::expandEntityReferencesGetter),
    plainrows::row("currentNode", V8TreeWalker::currentNodeGetter, V8TreeWalker::currentNodeSetter),
};
static_assert(sizeof(kTreeWalkerAttributes) / sizeof(AttributeRow) == 5, "five walker attributes");

// parentNode is bound to the fixed-result template and does not reach V8TreeWalker; the other six
// each have a callback there. nextNode and previousNode share names with the iterator's methods
// but not their code.
inline constexpr MethodRow kTreeWalkerMethods[] = {
    plainrows::method("parentNode", fixedResultMethod<FixedValue::undefined>),
    plainrows::method("firstChild", V8TreeWalker::firstChildCallback),
    plainrows::method("lastChild", V8TreeWalker::lastChildCallback),
    plainrows::method("previousSibling", V8TreeWalker::previousSiblingCallback),
    plainrows::method("nextSibling", V8TreeWalker::nextSiblingCallback),
    plainrows::method("previousNode", V8TreeWalker::previousNodeCallback),
    plainrows::method("nextNode", V8TreeWalker::nextNodeCallback),
};
static_assert(sizeof(kTreeWalkerMethods) / sizeof(MethodRow) == 7, "seven walker methods");

// Filled by position: constructor, attributes, methods, constants. The null picks the default call
// handler, and the empty braces declare no constants.
inline constexpr InterfaceMembers kNodeIteratorMembers = {nullptr, kNodeIteratorAttributes, kNodeIteratorMethods, {}};
inline constexpr InterfaceMembers kTreeWalkerMembers = {nullptr, kTreeWalkerAttributes, kTreeWalkerMethods, {}};

}  // namespace WebCore
