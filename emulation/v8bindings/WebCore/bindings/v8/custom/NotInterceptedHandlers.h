// Handlers that intercept nothing: each leaves the return value unset, so the engine goes on with
// the object's own properties. They hold the places of interceptors whose behaviour comes later.
#pragma once

#include <v8.h>

namespace WebCore {

inline void namedNotIntercepted(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&) {}
inline void namedSetNotIntercepted(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<v8::Value>&) {}
inline void namedDeleteNotIntercepted(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Boolean>&) {}
inline void indexedNotIntercepted(uint32_t, const v8::PropertyCallbackInfo<v8::Value>&) {}
inline void indexedSetNotIntercepted(uint32_t, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<v8::Value>&) {}
inline void indexEnumeratorNone(const v8::PropertyCallbackInfo<v8::Array>&) {}

}  // namespace WebCore
