// Script callbacks of the HTMLBodyElement interface besides its reflected rows and the
// isComponentInstalled probe: the body's on-event properties.
#pragma once

#include <v8.h>

namespace WebCore {

namespace V8HTMLBodyElement {
// The script function of the body's attribute listener for the property's event (its name without
// "on"), null without one.
void eventHandlerAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
}  // namespace V8HTMLBodyElement

}  // namespace WebCore
