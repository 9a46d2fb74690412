// The 74 interface descriptors, one per template, in type order. An interface that lands writes
// its rows (attributes, methods, constants, constructor) into its InterfaceMembers and passes them
// to its line here; the builder does the rest.
#include "WebCore/bindings/gen/webcore/bindings/BrowserObjectMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/CharacterDataMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/CSSMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/DocumentMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/EventMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/HTMLDocumentMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/InterfaceMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/PlugInElementMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/ScriptElementMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/TemplateAdditionTable.h"
#include "WebCore/bindings/gen/webcore/bindings/VMLElementMembers.h"
#include "WebCore/bindings/v8/V8DOMWindowRows.h"
#include "WebCore/bindings/v8/V8ElementRows.h"
#include "WebCore/bindings/v8/V8HTMLElementRows.h"
#include "WebCore/bindings/v8/V8TraversalRows.h"

#include <array>

namespace WebCore {

namespace {

// Short names keep the table below readable. DOMWindow is the one entry that spells out its kind,
// WrapperMapKind::none, because it belongs to none of these three.
constexpr WrapperMapKind kNode = WrapperMapKind::node;
constexpr WrapperMapKind kDOMObject = WrapperMapKind::domObject;
constexpr WrapperMapKind kActive = WrapperMapKind::activeObject;

// Leaving out the members gives an interface with no rows of its own, such as CDATASection or
// Comment, which then differs from its parent only in name and type.
constexpr WrapperDescriptor describe(WrapperType type, const char* className, WrapperType parent, int fields,
                                     WrapperMapKind map, const InterfaceMembers& members = {}) {
    // The addition is found by type number and not passed in, so an entry in kTemplateAdditions
    // takes effect only if its number equals the one given here. A mismatch leaves the field null
    // and raises no error.
    return {type, className, parent, fields, map, members.constructor, members.attributes,
            members.methods, members.constants, templateAdditionOf(type)};
}

// The third argument is the parent's type number, not its position in the array, and 0 means no
// parent. HTMLScriptElement (20) climbs through 16, 8, 12 and 14 before it reaches 0. A parent may
// stand later than its child, as Node (12) does for Attr (1), so a walk over the table can't
// assume that parents come first. Class names aren't unique either: 95 and 96 are both
// "HTMLCollection", and only the number tells them apart.
constexpr WrapperDescriptor kDescriptors[] = {
    describe(1, "Attr", 12, 3, kNode, kAttrMembers),
    describe(2, "CharacterData", 12, 3, kNode, kCharacterDataMembers),
    describe(3, "CDATASection", 13, 3, kNode),
    describe(4, "Comment", 2, 3, kNode),
    describe(5, "Document", 12, 4, kNode, kDocumentMembers),
    describe(6, "DocumentFragment", 12, 3, kNode, kDocumentFragmentMembers),
    describe(7, "DocumentType", 12, 3, kNode, kDocumentTypeMembers),
    describe(8, "Element", 12, 3, kNode, kElementMembers),
    describe(9, "Entity", 12, 3, kNode, kEntityMembers),
    describe(10, "EntityReference", 12, 3, kNode),
    describe(11, "HTMLDocument", 5, 6, kNode, kHTMLDocumentMembers),
    describe(12, "Node", 14, 3, kNode, kNodeMembers),
    describe(13, "Text", 2, 3, kNode, kTextMembers),
    describe(14, "V8GenericNode", 0, 3, kNode),
    describe(15, "HTMLBodyElement", 16, 3, kNode, kHTMLBodyElementMembers),
    describe(16, "HTMLElement", 8, 3, kNode, kHTMLElementMembers),
    describe(17, "HTMLXMLElement", 8, 3, kNode, kHTMLXMLElementMembers),
    describe(18, "HTMLObjectElement", 16, 3, kNode, kHTMLObjectElementMembers),
    describe(19, "HTMLAppletElement", 16, 3, kNode, kHTMLAppletElementMembers),
    describe(20, "HTMLScriptElement", 16, 3, kNode, kHTMLScriptElementMembers),
    describe(21, "HTMLCanvasElement", 16, 3, kNode, kHTMLCanvasElementMembers),
    describe(22, "HTMLVStrokeElement", 16, 3, kNode, kHTMLVStrokeElementMembers),
    describe(23, "HTMLVShapeElement", 16, 3, kNode, kHTMLVShapeElementMembers),
    describe(24, "HTMLAnchorElement", 16, 3, kNode, kHTMLAnchorElementMembers),
    describe(25, "HTMLFormElement", 16, 3, kNode, kHTMLFormElementMembers),
    describe(75, "CanvasRenderingContext2D", 0, 2, kDOMObject, kCanvasRenderingContext2DMembers),
    describe(76, "CSSCharsetRule", 81, 2, kDOMObject, kCSSCharsetRuleMembers),
    describe(77, "CSSFontFaceRule", 81, 2, kDOMObject, kCSSFontFaceRuleMembers),
    describe(78, "CSSImportRule", 81, 2, kDOMObject, kCSSImportRuleMembers),
    describe(79, "CSSMediaRule", 81, 2, kDOMObject, kCSSMediaRuleMembers),
    describe(80, "CSSPageRule", 81, 2, kDOMObject, kCSSPageRuleMembers),
    describe(81, "CSSRule", 0, 2, kDOMObject, kCSSRuleMembers),
    describe(82, "CSSRuleList", 0, 2, kDOMObject, kCSSRuleListMembers),
    describe(83, "CSSStyleDeclaration", 0, 2, kDOMObject, kCSSStyleDeclarationMembers),
    describe(84, "CSSStyleRule", 81, 2, kDOMObject, kCSSStyleRuleMembers),
    describe(85, "CSSStyleSheet", 111, 3, kDOMObject, kCSSStyleSheetMembers),
    describe(86, "CSSValue", 0, 2, kDOMObject, kCSSValueMembers),
    describe(87, "CSSValueList", 86, 2, kDOMObject, kCSSValueListMembers),
    describe(88, "CSSVariablesDeclaration", 0, 2, kDOMObject, kCSSVariablesDeclarationMembers),
    describe(89, "CSSVariablesRule", 81, 2, kDOMObject, kCSSVariablesRuleMembers),
    describe(90, "DOMWindow", 0, 15, WrapperMapKind::none, kDOMWindowMembers),
    describe(91, "Event", 0, 2, kDOMObject, kEventMembers),
    describe(92, "EventException", 0, 2, kDOMObject, kEventExceptionMembers),
    describe(93, "FileList", 0, 2, kDOMObject, kFileListMembers),
    describe(94, "History", 0, 2, kDOMObject, kHistoryMembers),
    describe(95, "HTMLCollection", 96, 2, kDOMObject),
    describe(96, "HTMLCollection", 0, 2, kDOMObject, kHTMLCollectionMembers),
    describe(97, "ImageData", 0, 2, kDOMObject, kImageDataMembers),
    describe(98, "CanvasPixelArray", 0, 2, kDOMObject, kCanvasPixelArrayMembers),
    describe(99, "Location", 0, 2, kDOMObject, kLocationMembers),
    describe(100, "MediaList", 0, 2, kDOMObject, kMediaListMembers),
    describe(101, "MimeType", 0, 2, kDOMObject, kMimeTypeMembers),
    describe(102, "MimeTypeArray", 0, 2, kDOMObject, kMimeTypeArrayMembers),
    describe(103, "NamedNodeMap", 0, 2, kDOMObject, kNamedNodeMapMembers),
    describe(104, "Navigator", 0, 2, kDOMObject, kNavigatorMembers),
    describe(105, "NodeFilter", 0, 2, kDOMObject, kNodeFilterMembers),
    describe(106, "NodeIterator", 0, 2, kDOMObject, kNodeIteratorMembers),
    describe(107, "NodeList", 0, 2, kDOMObject, kNodeListMembers),
    describe(108, "Plugin", 0, 2, kDOMObject, kPluginMembers),
    describe(109, "PluginArray", 0, 2, kDOMObject, kPluginArrayMembers),
    describe(110, "Screen", 0, 2, kDOMObject, kScreenMembers),
    describe(111, "StyleSheet", 0, 3, kDOMObject, kStyleSheetMembers),
    describe(112, "StyleSheetList", 0, 2, kDOMObject, kStyleSheetListMembers),
    describe(113, "TreeWalker", 0, 2, kDOMObject, kTreeWalkerMembers),
    describe(117, "ArrayBuffer", 0, 3, kActive, kArrayBufferMembers),
    describe(118, "DataView", 0, 3, kActive, kDataViewMembers),
    describe(119, "Int8Array", 0, 3, kActive, kTypedArrayMembers<119>),
    describe(120, "Int16Array", 0, 3, kActive, kTypedArrayMembers<120>),
    describe(121, "Int32Array", 0, 3, kActive, kTypedArrayMembers<121>),
    describe(122, "Uint8Array", 0, 3, kActive, kTypedArrayMembers<122>),
    describe(123, "Uint16Array", 0, 3, kActive, kTypedArrayMembers<123>),
    describe(124, "Uint32Array", 0, 3, kActive, kTypedArrayMembers<124>),
    describe(125, "Float32Array", 0, 3, kActive, kTypedArrayMembers<125>),
    describe(126, "Float64Array", 0, 3, kActive, kTypedArrayMembers<126>),
};

// The types run 1 to 25, 75 to 113 and 117 to 126, which makes 25 + 39 + 10 = 74 entries.
static_assert(sizeof(kDescriptors) / sizeof(kDescriptors[0]) == 74, "one descriptor per template");

// Type number -> index into kDescriptors, -1 where no descriptor exists.
constexpr std::array<int8_t, WrapperTypes::Last + 1> buildIndex() {
    // The braces are needed because a constexpr function may not leave the array uninitialised
    // before C++20. They fill it with zeros, which can't serve as the "no descriptor" mark, since
    // 0 is the valid position of Attr.
    std::array<int8_t, WrapperTypes::Last + 1> index{};
    for (auto& slot : index)
        slot = -1;
    // Type numbers have gaps, so position and type drift apart: type 20 lands at 19, type 75 at 25
    // and type 117 at 64. The highest position, 73, fits in int8_t, whose limit is 127. If two
    // descriptors had the same type, the later one would win. A type beyond WrapperTypes::Last
    // would index outside the array and fail to compile.
    for (size_t i = 0; i < sizeof(kDescriptors) / sizeof(kDescriptors[0]); ++i)
        index[kDescriptors[i].type] = static_cast<int8_t>(i);
    return index;
}
// The index is computed at compile time, so a lookup costs one array read and doesn't depend on
// start-up order.
constexpr std::array<int8_t, WrapperTypes::Last + 1> kIndex = buildIndex();

// Sums the constants over all descriptors at compile time. Interfaces described without members
// add 0.
constexpr size_t totalConstants() {
    size_t total = 0;
    for (const WrapperDescriptor& descriptor : kDescriptors)
        total += descriptor.constants.size();
    return total;
}
// Guards against a constant table that was filled but never passed to its descriptor, as well as
// against lost rows. Adding a constant to an interface means raising this total.
static_assert(totalConstants() == 68, "the six constant tables");

}  // namespace

// Answers null for a number that is not an assigned type and for a template type without a
// descriptor, so callers must check the result before using it.
const WrapperDescriptor* wrapperDescriptor(WrapperType type) {
    // This test has to come before the array read, because kIndex has only WrapperTypes::Last + 1
    // slots and operator[] does not check its bounds.
    if (!isAssignedWrapperType(type))
        return nullptr;
    // Descriptors exist per template and not per wrapper type, so the type is first mapped to its
    // template's type. A result of 117 then gives position 64, while 114 lies in a gap and gives
    // -1.
    const int index = kIndex[templateTypeOf(type)];
    // The pointer leads into the static table: it stays valid for the whole run and must not be
    // freed.
    return index < 0 ? nullptr : &kDescriptors[index];
}

// The span views the static table without copying it. Positions in it are not type numbers, so use
// wrapperDescriptor to find a single type.
RowSpan<WrapperDescriptor> allWrapperDescriptors() { return kDescriptors; }

// The table is an inline variable, so the whole program shares one array, and the addition
// pointers held by the descriptors point to the same entries that this span covers.
RowSpan<TemplateAddition> allTemplateAdditions() { return kTemplateAdditions; }

}  // namespace WebCore
