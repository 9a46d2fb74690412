// The members of the interfaces that declare any: their constant tables, in declaration order.
#pragma once

#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"

namespace WebCore {

// The first 12 rows number the node types from 1 without gaps. The last six are single bits that
// can occur together: in the DOM standard a node compared with its own descendant gets 16 + 4 =
// 20, contained by and following. Values repeat between the groups.
inline constexpr ConstantRow kNodeConstants[] = {
    {"ELEMENT_NODE", 1},
    {"ATTRIBUTE_NODE", 2},
    {"TEXT_NODE", 3},
    {"CDATA_SECTION_NODE", 4},
    {"ENTITY_REFERENCE_NODE", 5},
    {"ENTITY_NODE", 6},
    {"PROCESSING_INSTRUCTION_NODE", 7},
    {"COMMENT_NODE", 8},
    {"DOCUMENT_NODE", 9},
    {"DOCUMENT_TYPE_NODE", 10},
    {"DOCUMENT_FRAGMENT_NODE", 11},
    {"NOTATION_NODE", 12},
    {"DOCUMENT_POSITION_DISCONNECTED", 1},
    {"DOCUMENT_POSITION_PRECEDING", 2},
    {"DOCUMENT_POSITION_FOLLOWING", 4},
    {"DOCUMENT_POSITION_CONTAINS", 8},
    {"DOCUMENT_POSITION_CONTAINED_BY", 16},
    {"DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC", 32},
};

// Each SHOW_ bit is 1 shifted by the node type minus one: COMMENT_NODE is 8, and 1 << 7 gives 128.
// SHOW_ALL sets all 32 bits, which does not fit a signed 32-bit value; braces reject such
// narrowing, so the explicit cast is needed, and it stores -1.
inline constexpr ConstantRow kNodeFilterConstants[] = {
    {"FILTER_ACCEPT", 1},
    {"FILTER_REJECT", 2},
    {"FILTER_SKIP", 3},
    {"SHOW_ALL", static_cast<int32_t>(0xFFFFFFFFu)},
    {"SHOW_ELEMENT", 1},
    {"SHOW_ATTRIBUTE", 2},
    {"SHOW_TEXT", 4},
    {"SHOW_CDATA_SECTION", 8},
    {"SHOW_ENTITY_REFERENCE", 16},
    {"SHOW_ENTITY", 32},
    {"SHOW_PROCESSING_INSTRUCTION", 64},
    {"SHOW_COMMENT", 128},
    {"SHOW_DOCUMENT", 256},
    {"SHOW_DOCUMENT_TYPE", 512},
    {"SHOW_DOCUMENT_FRAGMENT", 1024},
    {"SHOW_NOTATION", 2048},
};

// Shows the full slot order, since all three tables are present. Only the constants are defined
// here; the attribute and method rows come from the node rows header.
inline constexpr InterfaceMembers kNodeMembers = {nullptr, kNodeAttributes, kNodeMethods, kNodeConstants};
inline constexpr InterfaceMembers kTextMembers = {nullptr, kTextAttributes, kTextMethods, {}};
inline constexpr InterfaceMembers kNamedNodeMapMembers = {nullptr, kNamedNodeMapAttributes, kNamedNodeMapMethods, {}};
inline constexpr InterfaceMembers kNodeListMembers = {nullptr, kNodeListAttributes, kNodeListMethods, {}};
inline constexpr InterfaceMembers kHTMLCollectionMembers = {nullptr, kHTMLCollectionAttributes, kHTMLCollectionMethods, {}};
// NodeFilter has no attributes, so the second slot is empty and its methods keep the third.
inline constexpr InterfaceMembers kNodeFilterMembers = {nullptr, {}, kNodeFilterMethods, kNodeFilterConstants};

}  // namespace WebCore
