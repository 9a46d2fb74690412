// The rows of the HTML document interface: 15 attributes (collections, colour shortcuts, "all")
// and 8 methods (the writing ones and fixed stubs).
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"
#include "WebCore/bindings/v8/custom/V8HTMLDocumentCustom.h"
#include "html/HTMLDocument.h"

namespace WebCore {

namespace htmldocumentrows {
using namespace V8DocumentCustom;

// Unlike the helper for plain documents, this one has no parameter for property flags and stores
// 0, so none of the rows built here is hidden from enumeration.
constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter,
                           v8::AccessorNameSetterCallback setter = nullptr) {
    return {name, getter, setter, 0, kDefaultAccess, 0, 0};
}
// The argument type list is always empty, so no method of this table asks for a wrapper of a given
// type.
constexpr MethodRow method(const char* name, BindingMethod callback) { return {name, callback, kDontDelete, {}}; }

// Documents that call themselves HTML documents are wrapped as such; only real ones have the members.
template <String (HTMLDocument::*Get)() const>
String textOf(const Document& document) {
    // The cast checks the real class of the object and yields null for a Document that is not an
    // HTMLDocument. A static_cast would call the member on an object that does not have it.
    const auto* html = dynamic_cast<const HTMLDocument*>(&document);
    // For a plain document the result is a null String. The rows that use this function ask for
    // TextForm::emptyString, so script reads "" and no exception is raised.
    return html ? (html->*Get)() : String();
}
template <void (HTMLDocument::*Set)(const String&)>
void setText(Document& document, const String& value) {
    // On a document that is not an HTMLDocument the assignment is dropped silently, the
    // counterpart of the empty string that textOf returns.
    if (auto* html = dynamic_cast<HTMLDocument*>(&document))
        (html->*Set)(value);
}
// Both members are template arguments because a V8 accessor callback is a plain function pointer
// and cannot carry a captured member pointer. Each pair thus gets its own getter and setter; for
// dir they are built around HTMLDocument::dir and HTMLDocument::setDir.
template <String (HTMLDocument::*Get)() const, void (HTMLDocument::*Set)(const String&)>
constexpr AttributeRow textRow(const char* name) {
    // Wraps twice: textOf and setText turn the HTMLDocument members into functions on Document,
    // and the text templates turn those into V8 callbacks.
    return row(name, textAttrGetter<textOf<Get>, TextForm::emptyString>, textAttrSetter<setText<Set>>);
}
// Shared by embeds and plugins, so both names lead to the same collection. embeds is a member of
// Document itself, so no cast to HTMLDocument is needed.
constexpr auto kEmbeds = collectionAttrGetter<&Document::embeds>;
}  // namespace htmldocumentrows

// width and height read 0 for every document and have no setter. designMode reads the document's
// value, but its setter ignores what is assigned; compatMode has no setter at all. dir and the
// five colour rows read and write through textRow, so on a plain document they read "" and drop
// writes.
inline constexpr AttributeRow kHTMLDocumentAttributes[] = {
    htmldocumentrows::row("embeds", htmldocumentrows::kEmbeds),
    htmldocumentrows::row("plugins", htmldocumentrows::kEmbeds),
    htmldocumentrows::row("scripts", htmldocumentrows::collectionAttrGetter<&Document::scripts>),
    htmldocumentrows::row("all", V8HTMLDocument::allAttrGetter, V8HTMLDocument::allAttrSetter),
    htmldocumentrows::row("width", fixedValueGetter<FixedValue::zero>),
    htmldocumentrows::row("height", fixedValueGetter<FixedValue::zero>),
    htmldocumentrows::textRow<&HTMLDocument::dir, &HTMLDocument::setDir>("dir"),
    htmldocumentrows::row("designMode",
                          htmldocumentrows::textAttrGetter<htmldocumentrows::textOf<&HTMLDocument::designMode>,
                                                           htmldocumentrows::TextForm::emptyString>,
                          ignoringStringSetter),
    htmldocumentrows::row("compatMode",
                          htmldocumentrows::textAttrGetter<htmldocumentrows::textOf<&HTMLDocument::compatMode>,
                                                           htmldocumentrows::TextForm::emptyString>),
    htmldocumentrows::row("activeElement", V8HTMLDocument::activeElementAttrGetter),
    htmldocumentrows::textRow<&HTMLDocument::bgColor, &HTMLDocument::setBgColor>("bgColor"),
    htmldocumentrows::textRow<&HTMLDocument::fgColor, &HTMLDocument::setFgColor>("fgColor"),
    htmldocumentrows::textRow<&HTMLDocument::alinkColor, &HTMLDocument::setAlinkColor>("alinkColor"),
    htmldocumentrows::textRow<&HTMLDocument::linkColor, &HTMLDocument::setLinkColor>("linkColor"),
    htmldocumentrows::textRow<&HTMLDocument::vlinkColor, &HTMLDocument::setVlinkColor>("vlinkColor"),
};
static_assert(sizeof(kHTMLDocumentAttributes) / sizeof(AttributeRow) == 15, "15 HTML document attributes");

// write and writeln are method rows here, while the base document table lists them as accessors.
// The last four rows do nothing to the document: clear, captureEvents and releaseEvents answer
// undefined, and hasFocus answers false.
inline constexpr MethodRow kHTMLDocumentMethods[] = {
    htmldocumentrows::method("open", V8HTMLDocument::openMethod),
    htmldocumentrows::method("close", V8HTMLDocument::closeMethod),
    htmldocumentrows::method("write", V8HTMLDocument::writeMethod),
    htmldocumentrows::method("writeln", V8HTMLDocument::writelnMethod),
    htmldocumentrows::method("clear", fixedResultMethod<FixedValue::undefined>),
    htmldocumentrows::method("captureEvents", fixedResultMethod<FixedValue::undefined>),
    htmldocumentrows::method("releaseEvents", fixedResultMethod<FixedValue::undefined>),
    htmldocumentrows::method("hasFocus", fixedResultMethod<FixedValue::falseValue>),
};
static_assert(sizeof(kHTMLDocumentMethods) / sizeof(MethodRow) == 8, "8 HTML document methods");

// Lists only what the HTML document adds; the members of the plain document stay in
// kDocumentMembers.
inline constexpr InterfaceMembers kHTMLDocumentMembers = {nullptr, kHTMLDocumentAttributes, kHTMLDocumentMethods, {}};

}  // namespace WebCore
