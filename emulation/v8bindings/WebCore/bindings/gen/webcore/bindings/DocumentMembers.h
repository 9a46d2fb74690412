// The rows of the document interface: 70 attributes (the own ones, the shared event handlers, then
// write and writeln) and 33 methods, the reporting hooks among them.
#pragma once

#include <array>
#include <cstddef>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/NodeEventHandlers.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"
#include "dom/Document.h"
#include "dom/DocumentType.h"

namespace WebCore {

namespace documentrows {
using namespace V8DocumentCustom;
// For rows that take an assignment without acting on it. It differs from leaving the setter out,
// which makes row() store a null pointer.
constexpr auto kIgnored = ignoringSetter;
// These three getters answer one constant whatever document they are read from. The value is a
// template argument, so null, "" and undefined are separate functions, and choosing between them
// decides what a script's type or truth test sees.
constexpr auto kNull = fixedValueGetter<FixedValue::null>;
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
constexpr auto kUndefined = fixedValueGetter<FixedValue::undefined>;
// The method counterparts of the fixed getters: the call ends in the same value whatever arguments
// it was given. Getters and methods have different callback types, so one cannot be used in place
// of the other.
constexpr auto kNullResult = fixedResultMethod<FixedValue::null>;
constexpr auto kTrueResult = fixedResultMethod<FixedValue::trueValue>;
constexpr auto kFalseResult = fixedResultMethod<FixedValue::falseValue>;

// Short form for the seven-field row. Without a setter the row holds a null pointer, and without
// an attribute it holds 0, meaning no property flags; only the write and writeln rows pass one,
// kDontEnum. The access is kDefaultAccess for every row built here.
constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter,
                           v8::AccessorNameSetterCallback setter = nullptr, uint32_t attribute = 0) {
    return {name, getter, setter, 0, kDefaultAccess, attribute, 0};
}
// Each method made here gets kDontDelete and, unless a list is passed, no argument types. Just
// importNode, adoptNode and createTreeWalker pass one.
constexpr MethodRow method(const char* name, BindingMethod callback, RowSpan<WrapperType> argumentTypes = {}) {
    return {name, callback, kDontDelete, argumentTypes};
}

// These small functions give the getter templates one shape to work with: a document in, a Node
// pointer out. doctype() and its neighbours may return more derived pointers, and the conversion
// to Node* happens in the return. That conversion needs the full class definition, so the
// DocumentType include must stay.
inline Node* doctypeOf(const Document& document) { return document.doctype(); }
inline Node* documentElementOf(const Document& document) { return document.documentElement(); }
inline Node* headOf(const Document& document) { return document.head(); }
// Serves two rows, inputEncoding and characterSet, so both read the same value and both turn a
// null string into null.
inline String inputEncodingOf(const Document& document) { return document.inputEncoding(); }
inline String documentURIOf(const Document& document) { return document.documentURI(); }
inline String titleOf(const Document& document) { return document.title(); }
inline String referrerOf(const Document& document) { return document.referrer(); }
// Takes the text of the URL object, since textAttrGetter works on functions that return a String.
inline String urlOf(const Document& document) { return document.url().string(); }
// The setter adapters take a mutable document and one string, the shape textAttrSetter is
// instantiated with. Their rows need not read the same member back: domain is written through
// setDomain but read through kEmpty, and charset is read by its own getter.
inline void setDocumentURI(Document& document, const String& uri) { document.setDocumentURI(uri); }
inline void setDomain(Document& document, const String& domain) { document.setDomain(domain); }
inline void setCharset(Document& document, const String& charset) { document.setCharset(charset); }

// The lists are matched by position, one entry per argument. For importNode the first entry is
// Node and the second is 0 instead of a wrapper type; createTreeWalker has Node followed by three
// zeros. They are named arrays because method() takes a RowSpan over the entries.
inline constexpr WrapperType kImportNodeArguments[] = {WrapperTypes::Node, 0};
inline constexpr WrapperType kAdoptNodeArguments[] = {WrapperTypes::Node};
inline constexpr WrapperType kTreeWalkerArguments[] = {WrapperTypes::Node, 0, 0, 0};
}  // namespace documentrows

// documentAttributes() places these rows first, so their positions here are their final positions:
// doctype is row 0 and selectedStylesheetSet is row 29. A row inserted in the middle moves every
// later one. Several rows read a constant and still accept writes, such as cookie, which reads ""
// and has the ignoring setter; xmlEncoding, by contrast, has no setter at all.
inline constexpr AttributeRow kDocumentOwnAttributes[] = {
    documentrows::row("doctype", documentrows::nodeAttrGetter<documentrows::doctypeOf>),
    documentrows::row("implementation", documentrows::implementationAttrGetter),
    documentrows::row("documentElement", documentrows::nodeAttrGetter<documentrows::documentElementOf>),
    documentrows::row("inputEncoding", documentrows::textAttrGetter<documentrows::inputEncodingOf, documentrows::TextForm::null>),
    documentrows::row("xmlEncoding", documentrows::kNull),
    documentrows::row("xmlVersion", documentrows::kNull, documentrows::kIgnored),
    documentrows::row("xmlStandalone", fixedValueGetter<FixedValue::falseValue>, documentrows::kIgnored),
    documentrows::row("documentURI", documentrows::textAttrGetter<documentrows::documentURIOf, documentrows::TextForm::null>,
                      documentrows::textAttrSetter<documentrows::setDocumentURI>),
    documentrows::row("defaultView", documentrows::kNull),
    documentrows::row("styleSheets", documentrows::styleSheetsAttrGetter),
    documentrows::row("title", documentrows::textAttrGetter<documentrows::titleOf, documentrows::TextForm::emptyString>, documentrows::titleAttrSetter),
    documentrows::row("referrer", documentrows::textAttrGetter<documentrows::referrerOf, documentrows::TextForm::emptyString>),
    documentrows::row("domain", documentrows::kEmpty, documentrows::textAttrSetter<documentrows::setDomain>),
    documentrows::row("URL", documentrows::textAttrGetter<documentrows::urlOf, documentrows::TextForm::emptyString>),
    documentrows::row("cookie", documentrows::kEmpty, documentrows::kIgnored),
    documentrows::row("body", documentrows::bodyAttrGetter, documentrows::bodyAttrSetter),
    documentrows::row("head", documentrows::nodeAttrGetter<documentrows::headOf>),
    documentrows::row("images", documentrows::collectionAttrGetter<&Document::images>),
    documentrows::row("applets", documentrows::collectionAttrGetter<&Document::applets>),
    documentrows::row("links", documentrows::collectionAttrGetter<&Document::links>),
    documentrows::row("forms", documentrows::collectionAttrGetter<&Document::forms>),
    documentrows::row("anchors", documentrows::collectionAttrGetter<&Document::anchors>),
    documentrows::row("lastModified", documentrows::kEmpty),
    documentrows::row("location", documentrows::locationAttrGetter, ignoringStringSetter),
    documentrows::row("charset", documentrows::charsetAttrGetter, documentrows::textAttrSetter<documentrows::setCharset>),
    documentrows::row("defaultCharset", documentrows::kUndefined),
    documentrows::row("readyState", documentrows::kUndefined),
    documentrows::row("characterSet", documentrows::textAttrGetter<documentrows::inputEncodingOf, documentrows::TextForm::null>),
    documentrows::row("preferredStylesheetSet", documentrows::kNull),
    documentrows::row("selectedStylesheetSet", documentrows::kNull, documentrows::kIgnored),
};
// The total of 70 is built from this number: 30 own rows, 38 handlers and 2 write rows. A new own
// row therefore means changing this count, the array size in documentAttributes() and its assert
// together.
static_assert(sizeof(kDocumentOwnAttributes) / sizeof(AttributeRow) == 30, "rows 0 to 29");

// On this interface write and writeln are accessors, not method rows: reading the property runs a
// getter, and assigning to it is ignored. kDontEnum keeps both out of for-in loops. The HTML
// document interface lists the same two names as ordinary methods.
inline constexpr AttributeRow kDocumentWriteAttributes[] = {
    documentrows::row("write", documentrows::writeAttrGetter, documentrows::kIgnored, kDontEnum),
    documentrows::row("writeln", documentrows::writelnAttrGetter, documentrows::kIgnored, kDontEnum),
};

// Rows 0 to 29, the 38 on-event rows, then write and writeln.
constexpr std::array<AttributeRow, 70> documentAttributes() {
    // The result holds the own rows followed by the shared handler rows, 30 + 38 = 68 in all. The
    // write rows are not part of it and are added below.
    const auto withHandlers = withNodeEventHandlerRows(kDocumentOwnAttributes);
    // The braces value-initialize every row. Before C++20 a constexpr function may not hold an
    // uninitialized variable, and a slot the loops did not reach would stay an empty row with a
    // null name.
    std::array<AttributeRow, 70> rows{};
    // One index runs through both loops. It stands at 68 after the first, so write lands in row 68
    // and writeln in row 69; resetting it would overwrite the document's first rows.
    size_t at = 0;
    for (const AttributeRow& row : withHandlers)
        rows[at++] = row;
    // Must come after the loop above, because the position of a row is decided purely by the order
    // of copying.
    for (const AttributeRow& row : kDocumentWriteAttributes)
        rows[at++] = row;
    // Returned as a std::array because a built-in array cannot be returned by value.
    return rows;
}
// Being constexpr, this forces the function to run during compilation. If the parts ever added up
// to more than 70 rows, the write past the end would be a compile error and not memory damage at
// run time.
inline constexpr auto kDocumentAttributes = documentAttributes();
// The size comes from the array's type. The parts are counted separately: 30 by the assert on the
// own rows and 38 by the one beside the handler table.
static_assert(kDocumentAttributes.size() == 70, "70 document attributes");

// Rows with a fixed result do no work on the document: createRange answers null, execCommand
// answers true and queryCommandEnabled answers false for any arguments. evaluate and
// getCSSCanvasContext share throwingMethod. The two selector methods differ: querySelector is
// fixed to null, while querySelectorAll has a callback of its own. A type list, where present,
// must fit the arguments of the method on the same row.
inline constexpr MethodRow kDocumentMethods[] = {
    documentrows::method("createElement", documentrows::createElementMethod),
    documentrows::method("createStyleSheet", documentrows::kTrueResult),
    documentrows::method("createDocumentFragment", documentrows::createDocumentFragmentMethod),
    documentrows::method("createTextNode", documentrows::createTextNodeMethod),
    documentrows::method("createComment", documentrows::createCommentMethod),
    documentrows::method("createCDATASection", documentrows::createCDATASectionMethod),
    documentrows::method("createProcessingInstruction", documentrows::kNullResult),
    documentrows::method("createAttribute", documentrows::createAttributeMethod),
    documentrows::method("createEntityReference", documentrows::createEntityReferenceMethod),
    documentrows::method("getElementsByTagName", documentrows::getElementsByTagNameMethod),
    documentrows::method("importNode", documentrows::kNullResult, documentrows::kImportNodeArguments),
    documentrows::method("createElementNS", documentrows::createElementNSMethod),
    documentrows::method("createAttributeNS", documentrows::createAttributeNSMethod),
    documentrows::method("getElementsByTagNameNS", documentrows::getElementsByTagNameNSMethod),
    documentrows::method("getElementById", documentrows::getElementByIdMethod),
    documentrows::method("adoptNode", documentrows::adoptNodeMethod, documentrows::kAdoptNodeArguments),
    documentrows::method("createEvent", documentrows::kNullResult),
    documentrows::method("createRange", documentrows::kNullResult),
    documentrows::method("createTreeWalker", documentrows::kNullResult, documentrows::kTreeWalkerArguments),
    documentrows::method("evaluate", documentrows::throwingMethod),
    documentrows::method("execCommand", documentrows::kTrueResult),
    documentrows::method("queryCommandEnabled", documentrows::kFalseResult),
    documentrows::method("queryCommandIndeterm", documentrows::kTrueResult),
    documentrows::method("queryCommandState", documentrows::kTrueResult),
    documentrows::method("queryCommandSupported", documentrows::kFalseResult),
    documentrows::method("queryCommandValue", documentrows::kFalseResult),
    documentrows::method("getElementsByName", documentrows::getElementsByNameMethod),
    documentrows::method("elementFromPoint", documentrows::kNullResult),
    documentrows::method("getSelection", documentrows::kNullResult),
    documentrows::method("getCSSCanvasContext", documentrows::throwingMethod),
    documentrows::method("getElementsByClassName", documentrows::getElementsByClassNameMethod),
    documentrows::method("querySelector", documentrows::kNullResult),
    documentrows::method("querySelectorAll", documentrows::querySelectorAllMethod),
};
// Counts fixed-result and working rows alike, so giving a stub a real callback leaves the number
// unchanged.
static_assert(sizeof(kDocumentMethods) / sizeof(MethodRow) == 33, "33 document methods");

// The attributes come from a std::array and the methods from a built-in array; the member slots
// accept both. The last slot is empty, so this table adds no constants of its own.
inline constexpr InterfaceMembers kDocumentMembers = {nullptr, kDocumentAttributes, kDocumentMethods, {}};

}  // namespace WebCore
