/*
 * Raises a file-level flag around a constructor call, so that code running inside the constructor
 * can query it through allocationAllowed.
 */
#include "WebCore/bindings/v8/AllowAllocation.h"

namespace WebCore {

namespace {
bool allowAllocation = false;
}

bool allocationAllowed() { return allowAllocation; }

v8::MaybeLocal<v8::Object> V8Conversions::newInstanceAllowingAllocation(v8::Local<v8::Context> context,
                                                                        v8::Local<v8::Function> constructor) {
    // Restoring the saved value instead of false keeps the flag set for an outer call when calls
    // nest.
    const bool saved = allowAllocation;
    allowAllocation = true;
    v8::MaybeLocal<v8::Object> instance = constructor->NewInstance(context);
    allowAllocation = saved;
    return instance;
}

}  // namespace WebCore
