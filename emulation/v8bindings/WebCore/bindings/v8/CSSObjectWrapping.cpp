#include "WebCore/bindings/v8/CSSObjectWrapping.h"

#include "WebCore/bindings/v8/DOMObjectWrapping.h"
#include "css/CSSRule.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValue.h"

namespace WebCore {

namespace {

// Found under the native, or made from the interface's template and kept under the pointer type.
template <typename T>
v8::Local<v8::Value> toV8KindedObject(v8::Isolate* isolate, WrapperType interfaceType, WrapperType pointerType, T* native) {
    if (!native)
        return v8::Null(isolate);
    v8::Local<v8::Object> wrapper = existingDOMObjectWrapper(isolate, native);
    if (!wrapper.IsEmpty())
        return wrapper;
    wrapper = instantiateDOMWrapper(isolate, interfaceType);
    if (wrapper.IsEmpty())
        return {};
    native->ref();
    recordDOMObjectWrapper(isolate, wrapper, pointerType, native);
    return wrapper;
}

}  // namespace

WrapperType cssRuleWrapperType(unsigned short ruleType) {
    static constexpr WrapperType kByRuleType[] = {81, 84, 76, 78, 79, 77, 80, 89};
    return ruleType < sizeof(kByRuleType) / sizeof(kByRuleType[0]) ? kByRuleType[ruleType] : WrapperTypes::CSSRule;
}

v8::Local<v8::Value> convertStyleSheetToV8Object(v8::Isolate* isolate, StyleSheet* sheet) {
    const WrapperType type = sheet && sheet->isCSSStyleSheet() ? WrapperTypes::CSSStyleSheet : WrapperTypes::StyleSheet;
    return toV8KindedObject(isolate, type, WrapperTypes::StyleSheet, sheet);
}

v8::Local<v8::Value> convertCSSValueToV8Object(v8::Isolate* isolate, CSSValue* value) {
    const WrapperType type = value && value->isValueList() ? WrapperTypes::CSSValueList : WrapperTypes::CSSValue;
    return toV8KindedObject(isolate, type, WrapperTypes::CSSValue, value);
}

v8::Local<v8::Value> convertCSSRuleToV8Object(v8::Isolate* isolate, CSSRule* rule) {
    const WrapperType type = rule ? cssRuleWrapperType(rule->type()) : WrapperTypes::CSSRule;
    return toV8KindedObject(isolate, type, WrapperTypes::CSSRule, rule);
}

}  // namespace WebCore
