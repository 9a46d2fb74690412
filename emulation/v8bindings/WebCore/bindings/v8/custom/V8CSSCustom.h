// The hand-written callbacks of the CSS interfaces: the two reporting getters of style rules, the
// named access of style declarations by script property name, and addRule's two forms.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8CSSStyleRule {
// Reports ("selectorText", "CSSStyleRule") with the text when it is not empty, then answers it.
void selectorTextAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Reports ("style", "CSSStyleRule") with "get" on every read, then answers the declaration.
void styleAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8CSSStyleRule

namespace V8CSSStyleDeclaration {
// Names that resolve to no CSS property, the declaration's own accessors and holders without a
// declaration are not handled: the engine looks them up, or stores them, as usual.
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void namedPropertySetter(v8::Local<v8::Name> name, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8CSSStyleDeclaration

namespace V8CSSStyleSheet {
// addRule(selector, style) appends; with a third argument it inserts at that index.
void addRuleCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8CSSStyleSheet

}  // namespace WebCore
