// Tree queries on any node holder: the element's and the document's methods of these names.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {
namespace V8NodeQueries {

typedef void Method(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
// Node lists by namespace and local name, and by class names.
Method getElementsByTagNameNSCallback, getElementsByClassNameCallback;
// Empty or unparsable selectors throw undefined.
Method querySelectorCallback, querySelectorAllCallback;

}  // namespace V8NodeQueries
}  // namespace WebCore
