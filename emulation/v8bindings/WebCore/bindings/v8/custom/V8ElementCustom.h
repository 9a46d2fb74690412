// The callbacks of the Element interface: the element's own accessors, the attribute methods with
// the setAttribute report and the body-wide tag search.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/MethodArguments.h"

namespace WebCore {

namespace V8Element {
typedef void Getter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>&);
typedef void Setter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&);
typedef void Method(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);

Getter tagNameGetter, styleGetter, firstElementChildGetter, lastElementChildGetter, previousElementSiblingGetter,
    nextElementSiblingGetter, childElementCountGetter;
// The scroll offsets take any value, convert it to a 32-bit integer and keep reading 1.
Setter scrollOffsetSetter;

Method getAttributeCallback, removeAttributeCallback, getAttributeNodeCallback, removeAttributeNodeCallback,
    getElementsByTagNameCallback, getAttributeNSCallback, setAttributeNSCallback, removeAttributeNSCallback,
    getAttributeNodeNSCallback, hasAttributeCallback, hasAttributeNSCallback, containsCallback;
// Reports ("setAttribute", "document.<tag>", [name, value]) on object, script, applet, frame and
// iframe elements before the attribute is set; an element-less holder throws undefined.
Method setAttributeCallback;
// Serves setAttributeNode and setAttributeNodeNS: anything but an Attr throws undefined.
Method setAttributeNodeCallback;
// Convert their argument and do nothing else.
Method scrollIntoViewCallback, scrollByLinesCallback;
}  // namespace V8Element

}  // namespace WebCore
