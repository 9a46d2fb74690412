// The rows of the Element interface: its own accessors (the layout numbers are fixed), the 38
// on-event rows it shares with documents, and its methods.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/PlainRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/NodeEventHandlers.h"
#include "WebCore/bindings/v8/custom/V8ElementCustom.h"
#include "WebCore/bindings/v8/custom/V8NodeQueries.h"

namespace WebCore {

namespace elementrows {
using namespace V8Element;
using plainrows::method;
using plainrows::row;
// One getter instance serves many rows, so changing kOne would alter offsetTop, clientWidth,
// scrollHeight and the others together.
constexpr auto kZero = fixedValueGetter<FixedValue::zero>;
constexpr auto kOne = fixedValueGetter<FixedValue::one>;
constexpr auto kNull = fixedValueGetter<FixedValue::null>;
// Argument type lists for MethodRow entries. Only removeAttributeNode uses this one and only
// contains uses the next; the other rows pass no list.
inline constexpr WrapperType kAttrArgument[] = {WrapperTypes::Attr};
inline constexpr WrapperType kElementArgument[] = {WrapperTypes::Element};

// Most rows have a getter only. scrollLeft and scrollTop also take a setter, but their getter
// stays kOne, so a script that writes 50 still reads the fixed value back. offsetParent and
// clientLeft answer null rather than a number, which matters to scripts that compare types.
inline constexpr AttributeRow kOwnAttributes[] = {
    row("tagName", tagNameGetter),
    row("style", styleGetter),
    row("offsetLeft", kZero),
    row("offsetTop", kOne),
    row("offsetWidth", kOne),
    row("offsetHeight", kOne),
    row("offsetParent", kNull),
    row("clientLeft", kNull),
    row("clientTop", kOne),
    row("clientWidth", kOne),
    row("clientHeight", kOne),
    row("scrollLeft", kOne, scrollOffsetSetter),
    row("scrollTop", kOne, scrollOffsetSetter),
    row("scrollWidth", kOne),
    row("scrollHeight", kOne),
    row("firstElementChild", firstElementChildGetter),
    row("lastElementChild", lastElementChildGetter),
    row("previousElementSibling", previousElementSiblingGetter),
    row("nextElementSibling", nextElementSiblingGetter),
    row("childElementCount", childElementCountGetter),
};
}  // namespace elementrows

// Joins the 20 rows above with the 38 shared event rows, giving 58. A row added to either part
// changes the total and must be matched in the assertion below.
inline constexpr auto kElementAttributes = withNodeEventHandlerRows(elementrows::kOwnAttributes);
static_assert(kElementAttributes.size() == 58, "fifty-eight element attributes");

// Several names share a callback: setAttributeNode with setAttributeNodeNS, scrollIntoView with
// scrollIntoViewIfNeeded, and scrollByLines with scrollByPages. A change to one of those callbacks
// changes both names. focus and blur give undefined, while getClientRects and
// getBoundingClientRect give null, so reading a property of their result throws a TypeError in the
// script.
inline constexpr MethodRow kElementMethods[] = {
    elementrows::method("getAttribute", V8Element::getAttributeCallback),
    elementrows::method("setAttribute", V8Element::setAttributeCallback),
    elementrows::method("removeAttribute", V8Element::removeAttributeCallback),
    elementrows::method("getAttributeNode", V8Element::getAttributeNodeCallback),
    elementrows::method("setAttributeNode", V8Element::setAttributeNodeCallback),
    elementrows::method("removeAttributeNode", V8Element::removeAttributeNodeCallback, elementrows::kAttrArgument),
    elementrows::method("getElementsByTagName", V8Element::getElementsByTagNameCallback),
    elementrows::method("getAttributeNS", V8Element::getAttributeNSCallback),
    elementrows::method("setAttributeNS", V8Element::setAttributeNSCallback),
    elementrows::method("removeAttributeNS", V8Element::removeAttributeNSCallback),
    elementrows::method("getElementsByTagNameNS", V8NodeQueries::getElementsByTagNameNSCallback),
    elementrows::method("getAttributeNodeNS", V8Element::getAttributeNodeNSCallback),
    elementrows::method("setAttributeNodeNS", V8Element::setAttributeNodeCallback),
    elementrows::method("hasAttribute", V8Element::hasAttributeCallback),
    elementrows::method("hasAttributeNS", V8Element::hasAttributeNSCallback),
    elementrows::method("focus", fixedResultMethod<FixedValue::undefined>),
    elementrows::method("blur", fixedResultMethod<FixedValue::undefined>),
    elementrows::method("scrollIntoView", V8Element::scrollIntoViewCallback),
    elementrows::method("contains", V8Element::containsCallback, elementrows::kElementArgument),
    elementrows::method("scrollIntoViewIfNeeded", V8Element::scrollIntoViewCallback),
    elementrows::method("scrollByLines", V8Element::scrollByLinesCallback),
    elementrows::method("scrollByPages", V8Element::scrollByLinesCallback),
    elementrows::method("getElementsByClassName", V8NodeQueries::getElementsByClassNameCallback),
    elementrows::method("querySelector", V8NodeQueries::querySelectorCallback),
    elementrows::method("querySelectorAll", V8NodeQueries::querySelectorAllCallback),
    elementrows::method("getClientRects", fixedResultMethod<FixedValue::null>),
    elementrows::method("getBoundingClientRect", fixedResultMethod<FixedValue::null>),
};
// Stops the build when a method is added or dropped without updating the count.
static_assert(sizeof(kElementMethods) / sizeof(MethodRow) == 27, "twenty-seven element methods");

// Filled by position: attributes go second and methods third, with the first slot null and the
// last empty. Reordering the fields of InterfaceMembers means changing this line too.
inline constexpr InterfaceMembers kElementMembers = {nullptr, kElementAttributes, kElementMethods, {}};

}  // namespace WebCore
