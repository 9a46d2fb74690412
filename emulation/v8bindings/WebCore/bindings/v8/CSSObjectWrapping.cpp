/*
 * Gives CSS natives their script wrappers. Each converter picks the interface by asking the native
 * its kind, then passes it under its base class to one shared routine, which reuses the wrapper in
 * the current DOM-object map or makes, references and records a new one.
 */
#include "WebCore/bindings/v8/CSSObjectWrapping.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "css/CSSRule.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValue.h"

namespace WebCore {

namespace {

// The void pointer must come from a T*, as the cast back adjusts nothing.
template <typename T>
void addReference(void* native) {
    static_cast<T*>(native)->ref();
}

}  // namespace

v8::Local<v8::Value> wrapCSSObject(v8::Isolate* isolate, WrapperType interfaceType, WrapperType pointerType, void* native,
                                   void (*reference)(void* native)) {
    if (!native)
        return v8::Null(isolate);
    v8::Local<v8::Object> wrapper = DOMData::getCurrent().getStore().domObjectMap().get(isolate, native);
    if (!wrapper.IsEmpty())
        return wrapper;
    wrapper = V8DOMWrapper::instantiateV8Object(isolate, nullptr, interfaceType, pointerType, native);
    if (wrapper.IsEmpty())
        return {};
    // Taken only once a wrapper exists, so a failed instantiation leaves the native's count as it
    // was.
    reference(native);
    setJSWrapperForDOMObject(isolate, native, wrapper);
    return wrapper;
}

WrapperType cssRuleWrapperType(unsigned short ruleType) {
    // Indexed by the rule's type code: 4 gives 79, while 8 is past the last entry and falls back
    // to CSSRule.
    static constexpr WrapperType kByRuleType[] = {81, 84, 76, 78, 79, 77, 80, 89};
    return ruleType < sizeof(kByRuleType) / sizeof(kByRuleType[0]) ? kByRuleType[ruleType] : WrapperTypes::CSSRule;
}

v8::Local<v8::Value> convertStyleSheetToV8Object(v8::Isolate* isolate, StyleSheet* sheet) {
    // A null sheet gets a type here too, but wrapCSSObject answers null before using it.
    const WrapperType type = sheet && sheet->isCSSStyleSheet() ? WrapperTypes::CSSStyleSheet : WrapperTypes::StyleSheet;
    return wrapCSSObject(isolate, type, WrapperTypes::StyleSheet, sheet, addReference<StyleSheet>);
}

v8::Local<v8::Value> convertCSSValueToV8Object(v8::Isolate* isolate, CSSValue* value) {
    const WrapperType type = value && value->isValueList() ? WrapperTypes::CSSValueList : WrapperTypes::CSSValue;
    return wrapCSSObject(isolate, type, WrapperTypes::CSSValue, value, addReference<CSSValue>);
}

v8::Local<v8::Value> convertCSSRuleToV8Object(v8::Isolate* isolate, CSSRule* rule) {
    const WrapperType type = rule ? cssRuleWrapperType(rule->type()) : WrapperTypes::CSSRule;
    return wrapCSSObject(isolate, type, WrapperTypes::CSSRule, rule, addReference<CSSRule>);
}

}  // namespace WebCore
