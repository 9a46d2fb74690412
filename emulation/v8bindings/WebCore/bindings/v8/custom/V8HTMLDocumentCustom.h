// The hand-written callbacks of the HTML document: the prototype's write, writeln and open, the
// "all" accessor with its shadow value, and named access to the document's named items.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {
namespace V8HTMLDocument {

// Report ("write" / "writeln", "document", [text]) with no size limit, then write into the
// document they are called on when the calling context has a frame.
void writeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
void writelnMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
// With more than 2 arguments, the window's open called with them; otherwise the document itself.
void openMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
void closeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);

// The all-elements collection (undetectable), unless a script assigned another value.
void allAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void allAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
void activeElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);

// Named items before the wrapper's own properties: one item as its node, several as a
// collection; names the document does not count are left to the ordinary lookup.
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
// Deleting "all" drops its shadow value; other names are left to the ordinary deletion.
void namedPropertyDeleter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Boolean>& info);

}  // namespace V8HTMLDocument
}  // namespace WebCore
