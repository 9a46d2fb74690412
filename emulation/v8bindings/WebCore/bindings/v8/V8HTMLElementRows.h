// The rows of the HTMLElement interface (shared by every element without an interface of its
// own) and of the body, anchor, canvas and form interfaces, and the call-as-function handler
// that makes each element answer itself when called.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/IsComponentInstalled.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "WebCore/bindings/v8/custom/NodeEventHandlers.h"
#include "WebCore/bindings/v8/custom/V8HTMLElementCustom.h"
#include "WebCore/bindings/v8/custom/V8HTMLElementInterfacesCustom.h"
#include "WebCore/bindings/v8/custom/V8ReflectedAttribute.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLFormElement.h"
#include "html/HTMLNames.h"

namespace WebCore {

namespace htmlrows {
// Fills an AttributeRow by position, so the order of the values must follow that struct's fields.
// A row without a setter stores null there, and one without attributes stores 0, as
// "isContentEditable" does by passing just its getter.
constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter,
                           v8::AccessorNameSetterCallback setter = nullptr, uint32_t propertyAttribute = 0) {
    return {name, getter, setter, 0, kDefaultAccess, propertyAttribute, 0};
}
// The empty braces leave the row without argument types. An attribute given by the caller replaces
// the default and is not added to it, which is why the anchor methods spell out kDontDelete next
// to kDontEnum.
constexpr MethodRow method(const char* name, BindingMethod callback, uint32_t propertyAttribute = kDontDelete) {
    return {name, callback, propertyAttribute, {}};
}
// T must be the class that declares the getter: as a template argument, a pointer to a base-class
// member does not convert to one of a derived class. So the rows for innerText and outerText name
// Element, even in the anchor table.
template <typename T, String (T::*Get)() const>
constexpr v8::AccessorNameGetterCallback text = stringGetter<T, WrapperTypes::Node, Get, NullStringAs::emptyString>;
// Accepts just members that return nothing and take the text by const reference, so a setter of
// the element has no result through which it could report a refused value.
template <typename T, void (T::*Set)(const String&)>
constexpr v8::AccessorNameSetterCallback setText = stringSetter<T, WrapperTypes::Node, Set>;
// These getters are bound to a constant and to no member of an element, so a row using one does
// not read back what a script wrote to the property.
constexpr auto kOne = fixedValueGetter<FixedValue::one>;
constexpr auto kZero = fixedValueGetter<FixedValue::zero>;
constexpr auto kTrue = fixedValueGetter<FixedValue::trueValue>;
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
// Shared by the methods that scripts may call without any effect on the element, such as
// insertAdjacentHTML and the form's reset.
constexpr auto kUndefinedResult = fixedResultMethod<FixedValue::undefined>;
// A named array because a string literal cannot be a template argument. Being inline, it is one
// object in the whole program, so isComponentInstalledMethod gets the same instantiation wherever
// this header is included.
inline constexpr char kBodyObjectName[] = "htmlbodyelement";
using namespace HTMLNames;
}  // namespace htmlrows

// The first five rows pass straight through to a content attribute, whose name can differ from the
// property's: "className" goes with classAttr. Of the other ten, "children" and
// "isContentEditable" have no setter at all, while "tabIndex" and others have an ignoring one, so
// a write still reaches a callback. Keep that difference when changing a row, since a script in
// strict mode can notice it.
inline constexpr AttributeRow kHTMLElementAttributes[] = {
    reflectedAttribute<htmlrows::idAttr>("id"),
    reflectedAttribute<htmlrows::titleAttr>("title"),
    reflectedAttribute<htmlrows::langAttr>("lang"),
    reflectedAttribute<htmlrows::dirAttr>("dir"),
    reflectedAttribute<htmlrows::classAttr>("className"),
    htmlrows::row("tabIndex", htmlrows::kOne, ignoringSetter),
    htmlrows::row("draggable", htmlrows::kTrue, V8HTMLElement::draggableAttrSetter),
    htmlrows::row("innerHTML", markupAttrGetter<&HTMLElement::innerHTML>, V8HTMLElement::innerHTMLAttrSetter),
    htmlrows::row("value", V8HTMLElement::valueAttrGetter, ignoringSetter),
    htmlrows::row("innerText", htmlrows::text<Element, &Element::innerText>, ignoringStringSetter),
    htmlrows::row("outerHTML", markupAttrGetter<&HTMLElement::outerHTML>, ignoringStringSetter),
    htmlrows::row("outerText", htmlrows::text<Element, &Element::outerText>, ignoringStringSetter),
    htmlrows::row("children", (collectionAttrGetter<HTMLElement, &HTMLElement::children>)),
    htmlrows::row("contentEditable", fixedValueGetter<FixedValue::null>, ignoringSetter),
    htmlrows::row("isContentEditable", V8HTMLElement::isContentEditableAttrGetter),
};
// Stops the build when a row is added or dropped without the count being changed: five reflected
// rows and ten others make fifteen. It counts rows and not names, so a name entered twice would go
// through if the number was raised with it.
static_assert(sizeof(kHTMLElementAttributes) / sizeof(AttributeRow) == 15, "fifteen element attributes");

// The two fixed rows name no code of the element. The three rows after them share one callback, so
// a change to it shows in insertAdjacentText, attachEvent and fireEvent at once.
inline constexpr MethodRow kHTMLElementMethods[] = {
    htmlrows::method("insertAdjacentElement", htmlrows::kUndefinedResult),
    htmlrows::method("insertAdjacentHTML", htmlrows::kUndefinedResult),
    htmlrows::method("insertAdjacentText", V8HTMLElement::twoStringsDroppingMethod),
    htmlrows::method("attachEvent", V8HTMLElement::twoStringsDroppingMethod),
    htmlrows::method("fireEvent", V8HTMLElement::twoStringsDroppingMethod),
};
static_assert(sizeof(kHTMLElementMethods) / sizeof(MethodRow) == 5, "five element methods");

// The first eleven rows work on content attributes and the last eight are derived texts without a
// setter. "href" is mixed: a write stores the attribute like its neighbours, but a read goes
// through a getter of its own, so the text read need not be the text written.
inline constexpr AttributeRow kHTMLAnchorElementAttributes[] = {
    reflectedAttribute<htmlrows::accesskeyAttr>("accessKey"),
    reflectedAttribute<htmlrows::charsetAttr>("charset"),
    reflectedAttribute<htmlrows::coordsAttr>("coords"),
    htmlrows::row("href", V8HTMLAnchorElement::hrefAttrGetter, reflectedAttrSetter<htmlrows::hrefAttr>),
    reflectedAttribute<htmlrows::hreflangAttr>("hreflang"),
    reflectedAttribute<htmlrows::nameAttr>("name"),
    reflectedAttribute<htmlrows::relAttr>("rel"),
    reflectedAttribute<htmlrows::revAttr>("rev"),
    reflectedAttribute<htmlrows::shapeAttr>("shape"),
    reflectedAttribute<htmlrows::targetAttr>("target"),
    reflectedAttribute<htmlrows::typeAttr>("type"),
    htmlrows::row("hash", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::hash>),
    htmlrows::row("host", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::host>),
    htmlrows::row("hostname", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::hostname>),
    htmlrows::row("pathname", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::pathname>),
    htmlrows::row("port", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::port>),
    htmlrows::row("protocol", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::protocol>),
    htmlrows::row("search", htmlrows::text<HTMLAnchorElement, &HTMLAnchorElement::search>),
    htmlrows::row("text", htmlrows::text<Element, &Element::outerText>),
};
static_assert(sizeof(kHTMLAnchorElementAttributes) / sizeof(AttributeRow) == 19, "nineteen anchor attributes");

// Unlike the element methods above, these are also hidden from enumeration, so a for-in loop over
// an anchor does not list them.
inline constexpr MethodRow kHTMLAnchorElementMethods[] = {
    htmlrows::method("toString", V8HTMLAnchorElement::toStringCallback, kDontEnum | kDontDelete),
    htmlrows::method("click", V8HTMLAnchorElement::clickCallback, kDontEnum | kDontDelete),
};
static_assert(sizeof(kHTMLAnchorElementMethods) / sizeof(MethodRow) == 2, "two anchor methods");

// Both sizes read as one whatever was set, and both rows hand a write to the same setter. A change
// to sizeAttrSetter therefore applies to width and height alike.
inline constexpr AttributeRow kHTMLCanvasElementAttributes[] = {
    htmlrows::row("width", htmlrows::kOne, V8HTMLCanvasElement::sizeAttrSetter),
    htmlrows::row("height", htmlrows::kOne, V8HTMLCanvasElement::sizeAttrSetter),
};
static_assert(sizeof(kHTMLCanvasElementAttributes) / sizeof(AttributeRow) == 2, "two canvas attributes");

// Just getContext has a callback of the canvas behind it; toDataURL answers a constant and looks
// at no drawing.
inline constexpr MethodRow kHTMLCanvasElementMethods[] = {
    htmlrows::method("toDataURL", fixedResultMethod<FixedValue::emptyString>),
    htmlrows::method("getContext", V8HTMLCanvasElement::getContextCallback),
};
static_assert(sizeof(kHTMLCanvasElementMethods) / sizeof(MethodRow) == 2, "two canvas methods");

// Reading and writing are not symmetric here. "name", "action", "method" and "target" read back
// from the form, while "acceptCharset" and "enctype" pass a write on to the form but read as a
// constant, and "encoding" drops the write too. "length" is a constant as well and does not follow
// "elements".
inline constexpr AttributeRow kHTMLFormElementAttributes[] = {
    htmlrows::row("elements", (collectionAttrGetter<HTMLFormElement, &HTMLFormElement::elements>)),
    htmlrows::row("length", htmlrows::kZero),
    htmlrows::row("name", htmlrows::text<HTMLFormElement, &HTMLFormElement::name>,
                  htmlrows::setText<HTMLFormElement, &HTMLFormElement::setName>),
    htmlrows::row("acceptCharset", htmlrows::kEmpty, htmlrows::setText<HTMLFormElement, &HTMLFormElement::setAcceptCharset>),
    htmlrows::row("action", htmlrows::text<HTMLFormElement, &HTMLFormElement::action>,
                  htmlrows::setText<HTMLFormElement, &HTMLFormElement::setAction>),
    htmlrows::row("encoding", htmlrows::kEmpty, ignoringStringSetter),
    htmlrows::row("enctype", htmlrows::kEmpty, htmlrows::setText<HTMLFormElement, &HTMLFormElement::setEnctype>),
    htmlrows::row("method", htmlrows::text<HTMLFormElement, &HTMLFormElement::method>,
                  htmlrows::setText<HTMLFormElement, &HTMLFormElement::setMethod>),
    htmlrows::row("target", htmlrows::text<HTMLFormElement, &HTMLFormElement::target>,
                  htmlrows::setText<HTMLFormElement, &HTMLFormElement::setTarget>),
};
static_assert(sizeof(kHTMLFormElementAttributes) / sizeof(AttributeRow) == 9, "nine form attributes");

// A submit runs the form's own callback, while a reset changes no field and just answers
// undefined.
inline constexpr MethodRow kHTMLFormElementMethods[] = {
    htmlrows::method("submit", V8HTMLFormElement::submitCallback),
    htmlrows::method("reset", htmlrows::kUndefinedResult),
};
static_assert(sizeof(kHTMLFormElementMethods) / sizeof(MethodRow) == 2, "two form methods");

// Eight handler rows share one getter, which can serve them because an accessor callback is passed
// the name of the property asked for. They ignore writes and are hidden from enumeration.
// "onbeforeeditfocus" is no part of that group: it is reflected like a plain attribute, so it can
// be written and is enumerable as the first six are.
inline constexpr AttributeRow kHTMLBodyElementAttributes[] = {
    reflectedAttribute<htmlrows::alinkAttr>("aLink"),
    reflectedAttribute<htmlrows::backgroundAttr>("background"),
    reflectedAttribute<htmlrows::bgcolorAttr>("bgColor"),
    reflectedAttribute<htmlrows::linkAttr>("link"),
    reflectedAttribute<htmlrows::textAttr>("text"),
    reflectedAttribute<htmlrows::vlinkAttr>("vLink"),
    htmlrows::row("onbeforeunload", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onhashchange", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onmessage", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onoffline", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("ononline", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onresize", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onstorage", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    htmlrows::row("onunload", bodyEventHandlerGetter, ignoringSetter, kDontEnum),
    reflectedAttribute<htmlrows::onbeforeeditfocusAttr>("onbeforeeditfocus"),
    htmlrows::row("currentStyle", htmlrows::kTrue, ignoringSetter),
};
static_assert(sizeof(kHTMLBodyElementAttributes) / sizeof(AttributeRow) == 16, "sixteen body attributes");

// Written out instead of using htmlrows::method because the row needs a fifth value, the 1, which
// that helper does not set.
inline constexpr MethodRow kHTMLBodyElementMethods[] = {
    {"isComponentInstalled", isComponentInstalledMethod<htmlrows::kBodyObjectName>, kDontDelete, {}, 1},
};
static_assert(sizeof(kHTMLBodyElementMethods) / sizeof(MethodRow) == 1, "one body method");

// The one set in this header with a constructor callback. The four below pass null in that place,
// so a callback added for one of them belongs in the first position.
inline constexpr InterfaceMembers kHTMLElementMembers = {V8HTMLElement::constructorCallback, kHTMLElementAttributes,
                                                         kHTMLElementMethods, {}};
inline constexpr InterfaceMembers kHTMLAnchorElementMembers = {nullptr, kHTMLAnchorElementAttributes,
                                                               kHTMLAnchorElementMethods, {}};
inline constexpr InterfaceMembers kHTMLCanvasElementMembers = {nullptr, kHTMLCanvasElementAttributes,
                                                               kHTMLCanvasElementMethods, {}};
inline constexpr InterfaceMembers kHTMLFormElementMembers = {nullptr, kHTMLFormElementAttributes,
                                                             kHTMLFormElementMethods, {}};
inline constexpr InterfaceMembers kHTMLBodyElementMembers = {nullptr, kHTMLBodyElementAttributes,
                                                             kHTMLBodyElementMethods, {}};

// Calling an element as a function answers the element.
constexpr TemplateAddition callableElementAddition(WrapperType type) {
    // Sets just the type and the call handler. Both flags stay off and both property handler sets
    // stay empty, so names and indexes on an element are looked up in the ordinary way. The
    // handler is the same for whichever type is passed, and one addition covers one type.
    return {type, false, false, {nullptr, nullptr, nullptr, 0}, {nullptr, nullptr, nullptr, 0},
            binarydata::callAnswersHolder, {}};
}

}  // namespace WebCore
