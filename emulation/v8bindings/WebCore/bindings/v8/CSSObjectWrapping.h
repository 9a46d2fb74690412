// The wrappers of CSS objects whose interface depends on their kind: a sheet is a CSSStyleSheet
// or a plain StyleSheet, a value a CSSValueList or a CSSValue, a rule the interface of its type.
// Each is kept under its base pointer type (111, 86, 81), so one native has one wrapper whatever
// interface made it. The generic conversion hands types 111, 86 and 81 to these.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/WrapperType.h"

class CSSRule;
class CSSValue;
class StyleSheet;

namespace WebCore {

// The interface a rule of the type code is wrapped with (84, 76, 78, 79, 77, 80, 89, else 81).
WrapperType cssRuleWrapperType(unsigned short ruleType);

// JS null for a null native; empty when no wrapper can be made. The wrapper holds one reference.
v8::Local<v8::Value> convertStyleSheetToV8Object(v8::Isolate* isolate, StyleSheet* sheet);
v8::Local<v8::Value> convertCSSValueToV8Object(v8::Isolate* isolate, CSSValue* value);
v8::Local<v8::Value> convertCSSRuleToV8Object(v8::Isolate* isolate, CSSRule* rule);

}  // namespace WebCore
