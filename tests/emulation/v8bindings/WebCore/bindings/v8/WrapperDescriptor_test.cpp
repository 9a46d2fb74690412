/*
 * Checks the static table that gives a wrapper type its class name, parent type, internal field
 * count, wrapper map and constants. One test walks the whole table and ties each row to the lookup
 * by type; the others compare chosen rows, gaps in the numbering, shared descriptors and the
 * template additions. It is all constant data, so no isolate or fixture is involved. Rows are
 * compared by address where callers may rely on getting the table's own entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WebCore/bindings/v8/WrapperDescriptor.h"

namespace WebCore {
namespace {

TEST(WrapperDescriptorTest, SeventyFourDescriptorsInTypeOrder) {
    RowSpan<WrapperDescriptor> all = allWrapperDescriptors();
    // The count fits types 1 to 25, 75 to 113 and 117 to 126, which is 25 + 39 + 10 = 74. Types 26
    // to 74 add no rows because they share one.
    ASSERT_EQ(all.size(), 74u);
    WrapperType previous = 0;
    size_t constants = 0;
    for (const WrapperDescriptor& descriptor : all) {
        // Strictly greater from a start of 0 rules out type 0 and duplicates as well as wrong
        // order.
        EXPECT_GT(descriptor.type, previous);
        previous = descriptor.type;
        EXPECT_EQ(wrapperDescriptor(descriptor.type), &descriptor);
        constants += descriptor.constants.size();
        // A parent of 0 means there is none. Any other value must lead to a descriptor, so that
        // walking up a chain does not meet null.
        if (descriptor.parent) {
            EXPECT_NE(wrapperDescriptor(descriptor.parent), nullptr) << descriptor.className;
        }
    }
    // Six rows of the table below carry them all: 18 + 10 + 4 + 19 + 1 + 16 = 68.
    EXPECT_EQ(constants, 68u);
}

struct TypeRow {
    WrapperType type;
    const char* className;
    WrapperType parent;
    int fields;
    WrapperMapKind map;
    size_t constants;
};

TEST(WrapperDescriptorTest, RowsOfTheTypeTable) {
    // Chains can be followed through the rows: HTMLDocument 11 goes to 5, then 12, then 14, whose
    // parent is 0. Field counts do not shrink on the way down, from 3 for Node to 4 and then 6.
    // Types 95 and 96 show the same class name, though the first inherits from the second.
    const TypeRow rows[] = {
        {1, "Attr", 12, 3, WrapperMapKind::node, 0},
        {3, "CDATASection", 13, 3, WrapperMapKind::node, 0},
        {5, "Document", 12, 4, WrapperMapKind::node, 0},
        {11, "HTMLDocument", 5, 6, WrapperMapKind::node, 0},
        {12, "Node", 14, 3, WrapperMapKind::node, 18},
        {14, "V8GenericNode", 0, 3, WrapperMapKind::node, 0},
        {16, "HTMLElement", 8, 3, WrapperMapKind::node, 0},
        {26, "HTMLElement", 8, 3, WrapperMapKind::node, 0},
        {74, "HTMLElement", 8, 3, WrapperMapKind::node, 0},
        {81, "CSSRule", 0, 2, WrapperMapKind::domObject, 10},
        {85, "CSSStyleSheet", 111, 3, WrapperMapKind::domObject, 0},
        {86, "CSSValue", 0, 2, WrapperMapKind::domObject, 4},
        {90, "DOMWindow", 0, 15, WrapperMapKind::none, 0},
        {91, "Event", 0, 2, WrapperMapKind::domObject, 19},
        {92, "EventException", 0, 2, WrapperMapKind::domObject, 1},
        {95, "HTMLCollection", 96, 2, WrapperMapKind::domObject, 0},
        {96, "HTMLCollection", 0, 2, WrapperMapKind::domObject, 0},
        {105, "NodeFilter", 0, 2, WrapperMapKind::domObject, 16},
        {111, "StyleSheet", 0, 3, WrapperMapKind::domObject, 0},
        {117, "ArrayBuffer", 0, 3, WrapperMapKind::activeObject, 0},
        {126, "Float64Array", 0, 3, WrapperMapKind::activeObject, 0},
    };
    for (const TypeRow& row : rows) {
        const WrapperDescriptor* descriptor = wrapperDescriptor(row.type);
        // A missing row ends the test here, before the pointer is used.
        ASSERT_NE(descriptor, nullptr) << row.type;
        EXPECT_STREQ(descriptor->className, row.className) << row.type;
        EXPECT_EQ(descriptor->parent, row.parent) << row.type;
        EXPECT_EQ(descriptor->fieldCount, row.fields) << row.type;
        EXPECT_EQ(descriptor->map, row.map) << row.type;
        EXPECT_EQ(descriptor->constants.size(), row.constants) << row.type;
    }
}

TEST(WrapperDescriptorTest, ReservedAndOutOfRangeTypesHaveNone) {
    // The type is signed, so the lookup must check both ends of its range and also the gap from
    // 114 to 116.
    for (WrapperType type : {-1, 0, 114, 115, 116, 127, 1000})
        EXPECT_EQ(wrapperDescriptor(type), nullptr) << type;
}

TEST(WrapperDescriptorTest, ElementTypesShareTheHTMLElementDescriptor) {
    // The addresses are equal, so the type stored in a descriptor cannot tell these element types
    // apart.
    for (WrapperType type = 26; type <= 74; ++type)
        EXPECT_EQ(wrapperDescriptor(type), wrapperDescriptor(16)) << type;
}

// With all 32 bits set, 0xFFFFFFFF reads as -1 in a signed 32-bit value.
TEST(WrapperDescriptorTest, ShowAllIsStoredAsItsSignedPattern) {
    for (const ConstantRow& row : wrapperDescriptor(105)->constants) {
        if (std::string(row.name) == "SHOW_ALL") {
            EXPECT_EQ(row.value, -1);
        }
    }
}

TEST(WrapperDescriptorTest, AdditionsNameAssignedTypesOnce) {
    std::set<WrapperType> seen;
    for (const TemplateAddition& addition : allTemplateAdditions()) {
        // Inserting into a set reports false in second for a type that was already seen.
        EXPECT_TRUE(seen.insert(addition.type).second) << addition.type;
        ASSERT_NE(wrapperDescriptor(addition.type), nullptr);
        // The link must hold in both directions: the descriptor points back at this very entry.
        EXPECT_EQ(wrapperDescriptor(addition.type)->addition, &addition);
    }
    EXPECT_EQ(seen.size(), 39u);
}

}  // namespace
}  // namespace WebCore
