// The flag that tells a script-callable constructor (HTMLElement's) that the bindings themselves
// are instantiating a wrapper: it then answers the new object untouched and the caller fills it.
#pragma once

#include <v8.h>

namespace WebCore {

// True only inside newInstanceAllowingAllocation.
bool allocationAllowed();

namespace V8Conversions {
// The function's NewInstance with the flag set; the flag's earlier value is restored afterwards.
v8::MaybeLocal<v8::Object> newInstanceAllowingAllocation(v8::Local<v8::Context> context, v8::Local<v8::Function> constructor);
}  // namespace V8Conversions

}  // namespace WebCore
