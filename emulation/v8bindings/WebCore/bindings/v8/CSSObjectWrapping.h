// The wrappers of CSS objects. A sheet is a CSSStyleSheet or a plain StyleSheet, a value a
// CSSValueList or a CSSValue, a rule the interface of its type; each is kept under its base
// pointer type (111, 86, 81), so one native has one wrapper whatever interface made it. The
// generic conversion hands types 111, 86 and 81 to these. Other CSS objects (lists, declarations,
// media lists) have one interface each: wrapAs.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

class CSSRule;
class CSSValue;
class StyleSheet;

namespace WebCore {

// Found in the current DOM-object map, or made from the interface's template, kept under the
// pointer type and given the reference (`reference`) the wrapper holds. JS null for a null native;
// empty when no wrapper can be made.
v8::Local<v8::Value> wrapCSSObject(v8::Isolate* isolate, WrapperType interfaceType, WrapperType pointerType, void* native,
                                   void (*reference)(void* native));

template <WrapperType Type, typename R>
v8::Local<v8::Value> wrapAs(v8::Isolate* isolate, R* native) {
    return wrapCSSObject(isolate, Type, Type, native, [](void* object) { static_cast<R*>(object)->ref(); });
}

// The interface a rule of the type code is wrapped with (84, 76, 78, 79, 77, 80, 89, else 81).
WrapperType cssRuleWrapperType(unsigned short ruleType);

// JS null for a null native; empty when no wrapper can be made. The wrapper holds one reference.
v8::Local<v8::Value> convertStyleSheetToV8Object(v8::Isolate* isolate, StyleSheet* sheet);
v8::Local<v8::Value> convertCSSValueToV8Object(v8::Isolate* isolate, CSSValue* value);
v8::Local<v8::Value> convertCSSRuleToV8Object(v8::Isolate* isolate, CSSRule* rule);

}  // namespace WebCore
