// The hand-written callbacks of the script and xml elements: the script's text, source and defer
// source, and the xml element's record-set hooks.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8HTMLScriptElement {
void textAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Replaces the text and keeps a copy for the insertion hooks.
void textAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void srcAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Reports a non-empty source ("setattribute", "document.script") before setting it.
void srcAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
}  // namespace V8HTMLScriptElement

namespace V8HTMLXMLElement {
// The script constructor: a detached xml element of tag img.
void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
// "recordset" and "Fields": reports the name read ("recordset", "htmlxmlelement"), answers the element.
void recordsetAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
// Reports a non-empty value ("CacheSize", "htmlxmlelement") and stores nothing.
void cacheSizeAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8HTMLXMLElement

}  // namespace WebCore
