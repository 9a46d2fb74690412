// The object element as a live plug-in: a read of a property it does not have reports its class id
// once ("getclassid"), logs the name and answers a new emulated object named after it; every write
// is reported ("setAttribute") and then stored as usual. With the data getter of its table.
#pragma once

#include <v8.h>

namespace WebCore {

namespace V8HTMLPlugInElementCustom {
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void namedPropertySetter(v8::Local<v8::Name> name, v8::Local<v8::Value> value,
                         const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8HTMLPlugInElementCustom

namespace V8HTMLObjectElement {
void formAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// Logs the raw value (the element does), answers it completed against the document URL.
void dataAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8HTMLObjectElement

}  // namespace WebCore
