// The interceptors at the root of every node's prototype chain: a name no property answers reads
// the element's attribute of that name, an index reads the node itself. Every call is logged.
#pragma once

#include <v8.h>

namespace WebCore {

namespace V8GenericNode {
void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8GenericNode

}  // namespace WebCore
