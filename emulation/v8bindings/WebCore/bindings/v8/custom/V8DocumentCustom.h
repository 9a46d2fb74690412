// The hand-written callbacks of the document: the createElement and getElementById hooks, the
// write and writeln accessors and their calls, and the rows with fixed answers.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {
namespace V8DocumentCustom {

// Reports ("createElement", "document", [name]) for the kinds that load or run content, before
// the element is made from the lower-cased name.
void createElementMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Reports every lookup; a miss in the id map falls back to a walk under the body.
void getElementByIdMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);

// Present only so that scripts find them: every call throws undefined.
void throwingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);

// Each read answers a new function; the calls report, then write into the calling frame's document.
void writeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void writelnAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void writeCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
void writelnCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

// An HTML document with a root but no body gets a new body appended to the root.
void bodyAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// The document refuses every body: the script receives a thrown undefined.
void bodyAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void headAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void documentElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void titleAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void referrerAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void urlAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);

}  // namespace V8DocumentCustom
}  // namespace WebCore
