// The rows of the object and applet element interfaces, in declaration order, and the handlers the
// object element gets on top.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "WebCore/bindings/v8/custom/NotInterceptedHandlers.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "WebCore/bindings/v8/custom/V8HTMLPlugInElementCustom.h"
#include "WebCore/bindings/v8/custom/V8ReflectedAttribute.h"
#include "html/HTMLObjectElement.h"

namespace WebCore {

namespace pluginrows {
using Object = HTMLObjectElement;
using noderows::row;
// A String member pair of the object element: null or empty reads "", writes take the null check.
template <auto Get, auto Set>
constexpr AttributeRow text(const char* name) {
    // Getter and setter get their members separately, so the pair must be named consistently at
    // each use: a setter of another attribute with the same signature would still compile.
    return row(name, nodeStringGetter<Object, Get, NullStringAs::emptyString>, nodeStringSetter<Object, Set>);
}
// Both members are template parameters, as in text, but the conversion is to and from an integer.
// hspace and vspace of the object element use it.
template <auto Get, auto Set>
constexpr AttributeRow integer(const char* name) {
    return row(name, nodeIntegerGetter<Object, Get>, nodeIntegerSetter<Object, Set>);
}
}  // namespace pluginrows

// Most rows are plain member pairs; the exceptions need care. data reads through a custom getter
// but writes through the ordinary string setter, and name is reflected from the HTML attribute
// instead of going through members of the object element. declare converts to and from a boolean.
// form has no setter, and contentDocument always reads undefined.
inline constexpr AttributeRow kHTMLObjectElementAttributes[] = {
    pluginrows::row("form", V8HTMLObjectElement::formAttrGetter),
    pluginrows::text<&HTMLObjectElement::code, &HTMLObjectElement::setCode>("code"),
    pluginrows::text<&HTMLObjectElement::align, &HTMLObjectElement::setAlign>("align"),
    pluginrows::text<&HTMLObjectElement::archive, &HTMLObjectElement::setArchive>("archive"),
    pluginrows::text<&HTMLObjectElement::border, &HTMLObjectElement::setBorder>("border"),
    pluginrows::text<&HTMLObjectElement::codeBase, &HTMLObjectElement::setCodeBase>("codeBase"),
    pluginrows::text<&HTMLObjectElement::codeType, &HTMLObjectElement::setCodeType>("codeType"),
    pluginrows::row("data", V8HTMLObjectElement::dataAttrGetter, nodeStringSetter<pluginrows::Object, &HTMLObjectElement::setData>),
    pluginrows::row("declare", nodeBooleanGetter<pluginrows::Object, &HTMLObjectElement::declare>,
                    nodeBooleanSetter<pluginrows::Object, &HTMLObjectElement::setDeclare>),
    pluginrows::text<&HTMLObjectElement::height, &HTMLObjectElement::setHeight>("height"),
    pluginrows::integer<&HTMLObjectElement::hspace, &HTMLObjectElement::setHspace>("hspace"),
    reflectedAttribute<HTMLNames::nameAttr>("name"),
    pluginrows::text<&HTMLObjectElement::standby, &HTMLObjectElement::setStandby>("standby"),
    pluginrows::text<&HTMLObjectElement::type, &HTMLObjectElement::setType>("type"),
    pluginrows::text<&HTMLObjectElement::useMap, &HTMLObjectElement::setUseMap>("useMap"),
    pluginrows::integer<&HTMLObjectElement::vspace, &HTMLObjectElement::setVspace>("vspace"),
    pluginrows::text<&HTMLObjectElement::width, &HTMLObjectElement::setWidth>("width"),
    pluginrows::row("contentDocument", fixedValueGetter<FixedValue::undefined>),
};
// getSVGDocument answers undefined for every object element, whatever it has loaded.
inline constexpr MethodRow kHTMLObjectElementMethods[] = {
    noderows::method("getSVGDocument", fixedResultMethod<FixedValue::undefined>),
};

// Every applet attribute is a plain string, hspace and vspace too.
inline constexpr AttributeRow kHTMLAppletElementAttributes[] = {
    reflectedAttribute<HTMLNames::alignAttr>("align"),
    reflectedAttribute<HTMLNames::altAttr>("alt"),
    reflectedAttribute<HTMLNames::archiveAttr>("archive"),
    reflectedAttribute<HTMLNames::codeAttr>("code"),
    reflectedAttribute<HTMLNames::codebaseAttr>("codeBase"),
    reflectedAttribute<HTMLNames::heightAttr>("height"),
    reflectedAttribute<HTMLNames::hspaceAttr>("hspace"),
    reflectedAttribute<HTMLNames::nameAttr>("name"),
    reflectedAttribute<HTMLNames::objectAttr>("object"),
    reflectedAttribute<HTMLNames::vspaceAttr>("vspace"),
    reflectedAttribute<HTMLNames::widthAttr>("width"),
};

// Counts the rows whichever helper built them, including the reflected name row and the fixed
// contentDocument row.
static_assert(sizeof(kHTMLObjectElementAttributes) / sizeof(AttributeRow) == 18 &&
                  sizeof(kHTMLObjectElementMethods) / sizeof(MethodRow) == 1,
              "object element rows");
static_assert(sizeof(kHTMLAppletElementAttributes) / sizeof(AttributeRow) == 11, "applet element attributes");

// Holds the declared rows only. The handlers for undeclared names and for calls are supplied
// separately by objectElementAddition().
inline constexpr InterfaceMembers kHTMLObjectElementMembers = {nullptr, kHTMLObjectElementAttributes, kHTMLObjectElementMethods, {}};
// The applet interface has attributes only, and this file defines no handler addition for it.
inline constexpr InterfaceMembers kHTMLAppletElementMembers = {nullptr, kHTMLAppletElementAttributes, {}, {}};

// Named reads and writes go to the plug-in emulation; indexed access is left to the engine; a call
// answers the element.
constexpr TemplateAddition objectElementAddition() {
    // The fields are positional, so the order matters: the interface, two flags, the named
    // handlers, the indexed handlers, the call handler and an empty last field. Both handler
    // groups fill getter and setter and leave the remaining two entries null and 0. Putting the
    // named pair in the indexed group would send numeric access to the plug-in code.
    return {WrapperTypes::HTMLObjectElement, false, false,
            {V8HTMLPlugInElementCustom::namedPropertyGetter, V8HTMLPlugInElementCustom::namedPropertySetter, nullptr, 0},
            {indexedNotIntercepted, indexedSetNotIntercepted, nullptr, 0}, binarydata::callAnswersHolder, {}};
}

}  // namespace WebCore
