// The hand-written callbacks of Attr, CharacterData and DocumentType: the attribute value setter,
// the owner element, the editing methods with their offset checks and the doctype's maps.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8Attr {
void specifiedAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void ownerElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void valueAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
}  // namespace V8Attr

namespace V8CharacterData {
void dataAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void dataAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void lengthAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void substringDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void appendDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void insertDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void deleteDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void replaceDataCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
}  // namespace V8CharacterData

namespace V8DocumentType {
void entitiesAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void notationsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8DocumentType

}  // namespace WebCore
