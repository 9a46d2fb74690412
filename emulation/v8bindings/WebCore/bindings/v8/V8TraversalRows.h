// The rows of the NodeIterator and TreeWalker interfaces; the first four accessors of each are
// the same traversal reads.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8TraversalCustom.h"

namespace WebCore {

namespace traversalrows {
constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter,
                           v8::AccessorNameSetterCallback setter = nullptr) {
    return {name, getter, setter, 0, kDefaultAccess, 0, 0};
}
constexpr MethodRow method(const char* name, BindingMethod callback) { return {name, callback, kDontDelete, {}}; }
}  // namespace traversalrows

inline constexpr AttributeRow kNodeIteratorAttributes[] = {
    traversalrows::row("root", V8Traversal::rootGetter),
    traversalrows::row("whatToShow", V8Traversal::whatToShowGetter),
    traversalrows::row("filter", V8Traversal::filterGetter),
    traversalrows::row("expandEntityReferences", V8Traversal::expandEntityReferencesGetter),
    traversalrows::row("referenceNode", V8NodeIterator::referenceNodeGetter),
    traversalrows::row("pointerBeforeReferenceNode", V8NodeIterator::pointerBeforeReferenceNodeGetter),
};
static_assert(sizeof(kNodeIteratorAttributes) / sizeof(AttributeRow) == 6, "six iterator attributes");

inline constexpr MethodRow kNodeIteratorMethods[] = {
    traversalrows::method("nextNode", V8NodeIterator::nextNodeCallback),
    traversalrows::method("previousNode", V8NodeIterator::previousNodeCallback),
    traversalrows::method("detach", V8NodeIterator::detachCallback),
};
static_assert(sizeof(kNodeIteratorMethods) / sizeof(MethodRow) == 3, "three iterator methods");

inline constexpr AttributeRow kTreeWalkerAttributes[] = {
    traversalrows::row("root", V8Traversal::rootGetter),
    traversalrows::row("whatToShow", V8Traversal::whatToShowGetter),
    traversalrows::row("filter", V8Traversal::filterGetter),
    traversalrows::row("expandEntityReferences", V8Traversal::expandEntityReferencesGetter),
    traversalrows::row("currentNode", V8TreeWalker::currentNodeGetter, V8TreeWalker::currentNodeSetter),
};
static_assert(sizeof(kTreeWalkerAttributes) / sizeof(AttributeRow) == 5, "five walker attributes");

inline constexpr MethodRow kTreeWalkerMethods[] = {
    traversalrows::method("parentNode", fixedResultMethod<FixedValue::undefined>),
    traversalrows::method("firstChild", V8TreeWalker::firstChildCallback),
    traversalrows::method("lastChild", V8TreeWalker::lastChildCallback),
    traversalrows::method("previousSibling", V8TreeWalker::previousSiblingCallback),
    traversalrows::method("nextSibling", V8TreeWalker::nextSiblingCallback),
    traversalrows::method("previousNode", V8TreeWalker::previousNodeCallback),
    traversalrows::method("nextNode", V8TreeWalker::nextNodeCallback),
};
static_assert(sizeof(kTreeWalkerMethods) / sizeof(MethodRow) == 7, "seven walker methods");

inline constexpr InterfaceMembers kNodeIteratorMembers = {nullptr, kNodeIteratorAttributes, kNodeIteratorMethods, {}};
inline constexpr InterfaceMembers kTreeWalkerMembers = {nullptr, kTreeWalkerAttributes, kTreeWalkerMethods, {}};

}  // namespace WebCore
