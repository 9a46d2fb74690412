// The rows of the script and xml element interfaces, in declaration order.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "WebCore/bindings/v8/custom/V8ScriptElementCustom.h"
#include "html/HTMLScriptElement.h"

namespace WebCore {

namespace scriptrows {
using noderows::method;
using noderows::row;
// Fixes the null form for the script element's plain string attributes, so a null String from the
// native getter reads as "" in script. Only the member pointer varies, as in
// scriptString<&HTMLScriptElement::charset>.
template <auto Get>
constexpr auto scriptString = nodeStringGetter<HTMLScriptElement, Get, NullStringAs::emptyString>;
// Shared by htmlFor, event, Name and name. The getter never looks at the holder's native, so the
// answer is "" whatever the element contains.
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
constexpr auto kUndefinedResult = fixedResultMethod<FixedValue::undefined>;
}  // namespace scriptrows

// Writes to htmlFor and event are converted to a String and then dropped, so a later read still
// gives "". The charset, defer and type rows pass the written value on to the native element
// instead.
inline constexpr AttributeRow kHTMLScriptElementAttributes[] = {
    scriptrows::row("text", V8HTMLScriptElement::textAttrGetter, V8HTMLScriptElement::textAttrSetter),
    scriptrows::row("htmlFor", scriptrows::kEmpty, ignoringStringSetter),
    scriptrows::row("event", scriptrows::kEmpty, ignoringStringSetter),
    scriptrows::row("charset", scriptrows::scriptString<&HTMLScriptElement::charset>,
                    nodeStringSetter<HTMLScriptElement, &HTMLScriptElement::setCharset>),
    scriptrows::row("defer", nodeBooleanGetter<HTMLScriptElement, &HTMLScriptElement::defer>,
                    nodeBooleanSetter<HTMLScriptElement, &HTMLScriptElement::setDefer>),
    scriptrows::row("src", V8HTMLScriptElement::srcAttrGetter, V8HTMLScriptElement::srcAttrSetter),
    scriptrows::row("type", scriptrows::scriptString<&HTMLScriptElement::type>,
                    nodeStringSetter<HTMLScriptElement, &HTMLScriptElement::setType>),
};

// recordset and Fields share one getter, so both names answer in the same way. Name and name need
// separate rows because script property names are case-sensitive. CacheSize reads as undefined
// even after its setter has run.
inline constexpr AttributeRow kHTMLXMLElementAttributes[] = {
    scriptrows::row("recordset", V8HTMLXMLElement::recordsetAttrGetter),
    scriptrows::row("CacheSize", fixedValueGetter<FixedValue::undefined>, V8HTMLXMLElement::cacheSizeAttrSetter),
    scriptrows::row("Fields", V8HTMLXMLElement::recordsetAttrGetter),
    scriptrows::row("Name", scriptrows::kEmpty),
    scriptrows::row("name", scriptrows::kEmpty),
};
// Item alone has a callback of its own. The others ignore their arguments and answer undefined, so
// MoveNext, for example, moves no cursor.
inline constexpr MethodRow kHTMLXMLElementMethods[] = {
    scriptrows::method("AddNew", scriptrows::kUndefinedResult),
    scriptrows::method("Item", V8HTMLXMLElement::itemCallback),
    scriptrows::method("MoveFirst", scriptrows::kUndefinedResult),
    scriptrows::method("MoveNext", scriptrows::kUndefinedResult),
    scriptrows::method("Close", scriptrows::kUndefinedResult),
    scriptrows::method("Delete", scriptrows::kUndefinedResult),
};

// Adding or removing a row stops the build until the count here is changed with it.
static_assert(sizeof(kHTMLScriptElementAttributes) / sizeof(AttributeRow) == 7, "script element attributes");
static_assert(sizeof(kHTMLXMLElementAttributes) / sizeof(AttributeRow) == 5 &&
                  sizeof(kHTMLXMLElementMethods) / sizeof(MethodRow) == 6,
              "xml element rows");

// The initialisers run in the order constructor, attributes, methods, constants. The null leaves
// the script element without a constructor callback, while the xml element below supplies one.
inline constexpr InterfaceMembers kHTMLScriptElementMembers = {nullptr, kHTMLScriptElementAttributes, {}, {}};
inline constexpr InterfaceMembers kHTMLXMLElementMembers = {V8HTMLXMLElement::constructorCallback, kHTMLXMLElementAttributes,
                                                            kHTMLXMLElementMethods, {}};

}  // namespace WebCore
