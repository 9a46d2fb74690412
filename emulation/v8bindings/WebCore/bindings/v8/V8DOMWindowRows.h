// The window interface's rows: 106 own attributes, 108 interface-name attributes (each answering
// the constructor of the WrapperType in its data) and the methods, in installation order.
#pragma once

#include <array>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"

namespace WebCore {

namespace windowrows {

// Getters that answer one fixed value, picked by the template argument, so the rows using them
// keep no state: outerWidth reads 0 through kZero and clientInformation reads null through kNull.
constexpr auto kNull = fixedValueGetter<FixedValue::null>;
constexpr auto kZero = fixedValueGetter<FixedValue::zero>;
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
constexpr auto kUndefined = fixedValueGetter<FixedValue::undefined>;
constexpr auto kTrue = fixedValueGetter<FixedValue::trueValue>;
// One getter and one setter serve every on... row. Those rows carry 0 as data, so the property
// name is all that tells onload from onclick; a row with a misspelt name would stand for a
// different event.
constexpr auto kOnEventGet = V8DOMWindowCustom::eventHandlerAttrGetter;
constexpr auto kOnEventSet = V8DOMWindowCustom::eventHandlerAttrSetter;
// Shared by name, status, defaultStatus and defaultstatus. Their getter is kEmpty, so each still
// reads "" after a script has assigned it.
constexpr auto kStatusSet = V8DOMWindow::statusAttrSetter;

// The columns are name, getter, setter, WrapperType data, access, property attributes and a last
// one that is 1 only for the prototype accessors. A null setter and kReadOnly are separate
// choices: screen has the first without the second, navigator has both. kAllCanRead marks the
// rows, such as closed, self and parent, whose reading is open to all. Row order is kept by
// buildAttributes and is the order of installation, so add a row where it should be installed.
inline constexpr AttributeRow kOwnAttributes[] = {
    {"screen", V8DOMWindow::screenAttrGetter, nullptr, 0, 0, 0, 0},
    {"history", V8DOMWindow::historyAttrGetter, nullptr, 0, kAllCanRead, 0, 0},
    {"locationbar", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"menubar", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"personalbar", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"scrollbars", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"statusbar", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"toolbar", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"navigator", V8DOMWindow::navigatorAttrGetter, nullptr, 0, 0, kReadOnly, 0},
    {"clientInformation", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"event", V8DOMWindowCustom::eventAttrGetter, V8DOMWindowCustom::eventAttrSetter, 0, 0, 0, 0},
    {"crypto", kUndefined, nullptr, 0, 0, 0, 0},
    {"frameElement", kUndefined, nullptr, 0, 0, 0, 0},
    {"offscreenBuffering", kTrue, nullptr, 0, 0, kReadOnly, 0},
    {"outerHeight", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"outerWidth", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"innerHeight", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"innerWidth", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"screenX", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"screenY", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"screenLeft", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"screenTop", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"scrollX", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"scrollY", kZero, nullptr, 0, 0, kReadOnly, 0},
    {"pageXOffset", kZero, nullptr, 0, 0, 0, 0},
    {"pageYOffset", kZero, nullptr, 0, 0, 0, 0},
    {"closed", V8DOMWindow::closedAttrGetter, nullptr, 0, kAllCanRead, 0, 0},
    {"length", kZero, nullptr, 0, kAllCanRead, kReadOnly, 0},
    {"name", kEmpty, kStatusSet, 0, 0, 0, 0},
    {"status", kEmpty, kStatusSet, 0, 0, 0, 0},
    {"defaultStatus", kEmpty, kStatusSet, 0, 0, 0, 0},
    {"defaultstatus", kEmpty, kStatusSet, 0, 0, 0, 0},
    {"self", V8DOMWindow::selfAttrGetter, nullptr, 0, kAllCanRead, kReadOnly, 0},
    {"frames", V8DOMWindow::selfAttrGetter, nullptr, 0, kAllCanRead, kReadOnly, 0},
    {"opener", kNull, V8DOMWindow::acceptAndIgnoreSetter, 0, kAllCanRead, 0, 0},
    {"parent", V8DOMWindow::parentAttrGetter, nullptr, 0, kAllCanRead, kReadOnly, 0},
    {"document", V8DOMWindow::documentAttrGetter, nullptr, 0, 0, 0, 0},
    {"media", kNull, nullptr, 0, 0, 0, 0},
    {"devicePixelRatio", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"applicationCache", kNull, nullptr, 0, 0, 0, 0},
    {"sessionStorage", kNull, nullptr, 0, 0, 0, 0},
    {"localStorage", kNull, nullptr, 0, 0, 0, 0},
    {"console", kNull, nullptr, 0, 0, kReadOnly, 0},
    {"onabort", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onbeforeunload", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onblur", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"oncanplay", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"oncanplaythrough", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onchange", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onclick", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"oncontextmenu", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondblclick", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondrag", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondragend", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondragenter", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondragleave", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondragover", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondragstart", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondrop", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ondurationchange", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onemptied", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onended", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onerror", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onfocus", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onhashchange", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"oninput", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onkeydown", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onkeypress", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onkeyup", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onload", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onloadeddata", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onloadedmetadata", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onloadstart", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmessage", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmousedown", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmousemove", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmouseout", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmouseover", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmouseup", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onmousewheel", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onoffline", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ononline", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onpause", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onplay", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onplaying", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onprogress", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onratechange", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onresize", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onscroll", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onseeked", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onseeking", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onselect", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onstalled", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onstorage", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onsubmit", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onsuspend", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"ontimeupdate", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onunload", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onvolumechange", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onwaiting", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onreset", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onsearch", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onwebkitanimationend", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onwebkitanimationiteration", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onwebkitanimationstart", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
    {"onwebkittransitionend", kOnEventGet, kOnEventSet, 0, 0, 0, 0},
};

// Holds only what differs between the interface-name rows; buildAttributes fills in the getter,
// access and attributes.
struct ConstructorName {
    const char* name;
    // Becomes the row's data, from which constructorAttrGetter learns which constructor to answer.
    // Names may share a type: HTMLDivElement and HTMLAnchorElement both carry 16 and so answer the
    // same constructor, while HTMLScriptElement has 20. The numbers must agree with WrapperTypes,
    // as nothing here checks them.
    WrapperType type;
};

// The typed-array names (ArrayBuffer to Float64Array) may be replaced; every other is read-only.
inline constexpr ConstructorName kConstructorNames[] = {
    {"StyleSheet", 111}, {"CSSStyleSheet", 85}, {"CSSValue", 86}, {"CSSValueList", 87}, {"CSSRule", 81},
    {"CSSCharsetRule", 76}, {"CSSFontFaceRule", 77}, {"CSSImportRule", 78}, {"CSSMediaRule", 79},
    {"CSSPageRule", 80}, {"CSSStyleRule", 81}, {"CSSVariablesRule", 89}, {"CSSVariablesDeclaration", 88},
    {"CSSStyleDeclaration", 83}, {"MediaList", 100}, {"CSSRuleList", 82}, {"StyleSheetList", 112},
    {"Document", 5}, {"Node", 12}, {"NodeList", 107}, {"NamedNodeMap", 103}, {"CharacterData", 2}, {"Attr", 1},
    {"Element", 8}, {"Text", 13}, {"Comment", 4}, {"DocumentType", 7}, {"Entity", 9}, {"EntityReference", 10},
    {"HTMLDocument", 11}, {"HTMLElement", 16}, {"ArrayBuffer", 117}, {"DataView", 118}, {"Int8Array", 119},
    {"Int16Array", 120}, {"Int32Array", 121}, {"Uint8Array", 122}, {"Uint16Array", 123}, {"Uint32Array", 124},
    {"Float32Array", 125}, {"Float64Array", 126}, {"HTMLAnchorElement", 16}, {"HTMLAppletElement", 16},
    {"HTMLBRElement", 16}, {"HTMLBaseElement", 27}, {"HTMLBaseFontElement", 16}, {"HTMLBlockquoteElement", 16},
    {"HTMLBodyElement", 16}, {"HTMLButtonElement", 16}, {"HTMLCanvasElement", 16}, {"HTMLDListElement", 16},
    {"HTMLDirectoryElement", 16}, {"HTMLDivElement", 16}, {"HTMLEmbedElement", 16}, {"HTMLFieldSetElement", 16},
    {"HTMLFontElement", 16}, {"HTMLFormElement", 16}, {"HTMLFrameElement", 16}, {"HTMLFrameSetElement", 16},
    {"HTMLHRElement", 16}, {"HTMLHeadElement", 16}, {"HTMLHeadingElement", 16}, {"HTMLHtmlElement", 16},
    {"HTMLIFrameElement", 16}, {"HTMLImageElement", 16}, {"HTMLInputElement", 16}, {"HTMLIsIndexElement", 16},
    {"HTMLLIElement", 16}, {"HTMLLabelElement", 16}, {"HTMLLegendElement", 16}, {"HTMLLinkElement", 16},
    {"HTMLMapElement", 16}, {"HTMLMarqueeElement", 16}, {"HTMLMenuElement", 16}, {"HTMLMetaElement", 16},
    {"HTMLModElement", 16}, {"HTMLOListElement", 16}, {"HTMLObjectElement", 16}, {"HTMLOptGroupElement", 16},
    {"HTMLOptionElement", 16}, {"HTMLParagraphElement", 16}, {"HTMLParamElement", 16}, {"HTMLPreElement", 16},
    {"HTMLQuoteElement", 16}, {"HTMLScriptElement", 20}, {"HTMLSelectElement", 16}, {"HTMLStyleElement", 16},
    {"HTMLTableCaptionElement", 16}, {"HTMLTableCellElement", 16}, {"HTMLTableColElement", 16},
    {"HTMLTableElement", 16}, {"HTMLTableRowElement", 16}, {"HTMLTableSectionElement", 16},
    {"HTMLTextAreaElement", 16}, {"HTMLTitleElement", 16}, {"HTMLUListElement", 16}, {"HTMLCollection", 96},
    {"Image", 16}, {"Option", 16}, {"Event", 91}, {"EventException", 92}, {"FileList", 93}, {"NodeFilter", 105},
    {"XMLDocument", 5}, {"Plugin", 108}, {"PluginArray", 109}, {"MimeType", 101}, {"MimeTypeArray", 102},
};

// The counts come from the arrays themselves, so a new row resizes the joined array without
// another edit.
constexpr size_t kOwnCount = sizeof(kOwnAttributes) / sizeof(kOwnAttributes[0]);
constexpr size_t kConstructorCount = sizeof(kConstructorNames) / sizeof(kConstructorNames[0]);
// 106 own rows and 108 constructor rows make 214. This is both the length of kWindowRows and the
// index of the first prototype accessor.
constexpr size_t kAttributeCount = kOwnCount + kConstructorCount;

// Methods that do nothing but answer a fixed value, as showModalDialog answers undefined and
// openDatabase null.
constexpr auto kUndefinedMethod = fixedResultMethod<FixedValue::undefined>;
constexpr auto kNullMethod = fixedResultMethod<FixedValue::null>;
// Used by the prototype accessors below, which look like methods but are installed as attributes.
// The entries of kMethods itself carry kDontDelete alone, so they are not marked read-only.
constexpr uint32_t kMethodAccess = kReadOnly | kDontDelete;
// The argument types for dispatchEvent, the one method row whose list is not empty: its first
// argument is tied to the Event wrapper type.
inline constexpr WrapperType kEventArgument[] = {WrapperTypes::Event};

// The method-like accessors sit on the prototype next to the methods.
inline constexpr AttributeRow kPrototypeAccessors[] = {
    {"focus", V8DOMWindow::focusAttrGetter, nullptr, 0, kAllCanRead, kMethodAccess, 1},
    {"blur", V8DOMWindow::blurAttrGetter, nullptr, 0, kAllCanRead, kMethodAccess, 1},
    {"close", V8DOMWindow::closeAttrGetter, nullptr, 0, kAllCanRead, kMethodAccess, 1},
    {"postMessage", V8DOMWindow::postMessageAttrGetter, nullptr, 0, kAllCanRead, kMethodAccess, 1},
    {"toString", V8DOMWindow::toStringAttrGetter, nullptr, 0, kAllCanRead, kMethodAccess | kDontEnum, 1},
};

// Five accessors, which brings the joined array to 219 rows.
constexpr size_t kPrototypeAccessorCount = sizeof(kPrototypeAccessors) / sizeof(kPrototypeAccessors[0]);

// Both ends count, and the test relies on the typed-array types being numbered without a gap or a
// stranger between them. In the table above they run from 117 for ArrayBuffer to 126 for
// Float64Array, so DataView at 118 passes and Plugin at 108 does not. A new wrapper type numbered
// inside this range would make its window property replaceable too.
constexpr bool isTypedArrayType(WrapperType type) {
    return type >= WrapperTypes::ArrayBuffer && type <= WrapperTypes::Float64Array;
}

// The attribute rows, then the prototype accessors.
constexpr std::array<AttributeRow, kAttributeCount + kPrototypeAccessorCount> buildAttributes() {
    // The braces give every row a value at once, which a constexpr function needs before C++20;
    // the three loops then overwrite all of them, each filling its own stretch.
    std::array<AttributeRow, kAttributeCount + kPrototypeAccessorCount> rows{};
    // Fills rows 0 to 105, from screen to onwebkittransitionend.
    for (size_t i = 0; i < kOwnCount; ++i)
        rows[i] = kOwnAttributes[i];
    // Fills rows 106 to 213. StyleSheet, entry 0, lands at 106, and ArrayBuffer, entry 31, at 137.
    for (size_t i = 0; i < kConstructorCount; ++i) {
        const ConstructorName& entry = kConstructorNames[i];
        // All interface names share one getter and have no setter, so the type in the fourth
        // column is what tells them apart. The attributes column is 0 for a typed array and
        // kReadOnly for the rest; without kReadOnly a script's assignment can put its own value in
        // place of the accessor. The cast keeps both arms of the choice uint32_t, so the braces
        // see no narrowing.
        rows[kOwnCount + i] = {entry.name, V8DOMWindow::constructorAttrGetter, nullptr, entry.type, 0,
                               isTypedArrayType(entry.type) ? 0u : static_cast<uint32_t>(kReadOnly), 0};
    }
    // Fills rows 214 to 218. These have to stay last: kWindowRows is the front of the array cut at
    // kAttributeCount, so an accessor placed earlier would slip into it and push a constructor row
    // out.
    for (size_t i = 0; i < kPrototypeAccessorCount; ++i)
        rows[kAttributeCount + i] = kPrototypeAccessors[i];
    return rows;
}

// Built at compile time and kept in static storage, which lets kWindowRows below point into it
// instead of holding a second copy of the rows.
inline constexpr std::array<AttributeRow, kAttributeCount + kPrototypeAccessorCount> kAllAttributes = buildAttributes();
// The window's 214 attribute rows (the shadow carries them too).
inline constexpr RowSpan<AttributeRow> kWindowRows(kAllAttributes.data(), kAttributeCount);

// Several names share a callback and so behave alike: scroll, scrollBy and scrollTo take
// twoIntegersCallback, the move and resize methods twoNumbersCallback, and clearTimeout and
// clearInterval clearTimerCallback. Giving one of them behaviour of its own means giving its row a
// callback of its own. focus, blur, close, postMessage and toString are absent because they are
// installed from kPrototypeAccessors.
inline constexpr MethodRow kMethods[] = {
    {"getSelection", kNullMethod, kDontDelete, {}},
    {"print", V8DOMWindow::ensureWindowCallback, kDontDelete, {}},
    {"stop", V8DOMWindow::ensureWindowCallback, kDontDelete, {}},
    {"open", V8DOMWindowCustom::openCallback, kDontDelete, {}},
    {"showModalDialog", kUndefinedMethod, kDontDelete, {}},
    {"alert", V8DOMWindow::alertCallback, kDontDelete, {}},
    {"confirm", V8DOMWindow::confirmCallback, kDontDelete, {}},
    {"prompt", V8DOMWindow::promptCallback, kDontDelete, {}},
    {"find", V8DOMWindow::findCallback, kDontDelete, {}},
    {"scrollBy", V8DOMWindow::twoIntegersCallback, kDontDelete, {}},
    {"scrollTo", V8DOMWindow::twoIntegersCallback, kDontDelete, {}},
    {"scroll", V8DOMWindow::twoIntegersCallback, kDontDelete, {}},
    {"moveBy", V8DOMWindow::twoNumbersCallback, kDontDelete, {}},
    {"moveTo", V8DOMWindow::twoNumbersCallback, kDontDelete, {}},
    {"resizeBy", V8DOMWindow::twoNumbersCallback, kDontDelete, {}},
    {"resizeTo", V8DOMWindow::twoNumbersCallback, kDontDelete, {}},
    {"openDatabase", kNullMethod, kDontDelete, {}},
    {"setTimeout", V8DOMWindowCustom::setTimeoutCallback, kDontDelete, {}},
    {"clearTimeout", V8DOMWindow::clearTimerCallback, kDontDelete, {}},
    {"setInterval", V8DOMWindowCustom::setIntervalCallback, kDontDelete, {}},
    {"clearInterval", V8DOMWindow::clearTimerCallback, kDontDelete, {}},
    {"atob", V8DOMWindowCustom::atobCallback, kDontDelete, {}},
    {"btoa", V8DOMWindowCustom::btoaCallback, kDontDelete, {}},
    {"addEventListener", V8DOMWindowCustom::addEventListenerCallback, kDontDelete, {}},
    {"attachEvent", V8DOMWindowCustom::attachEventCallback, kDontDelete, {}},
    {"removeEventListener", V8DOMWindowCustom::removeEventListenerCallback, kDontDelete, {}},
    {"dispatchEvent", V8DOMWindow::dispatchEventCallback, kDontDelete, kEventArgument},
    {"captureEvents", kUndefinedMethod, kDontDelete, {}},
    {"releaseEvents", kUndefinedMethod, kDontDelete, {}},
};

}  // namespace windowrows

// Takes the full array of 219 rows, not kWindowRows, so the prototype accessors are installed
// along with the window's own attributes; the 1 in their last column is what sets them apart.
inline constexpr InterfaceMembers kDOMWindowMembers = {nullptr, windowrows::kAllAttributes, windowrows::kMethods, {}};

}  // namespace WebCore
