// The one template builder: turns a WrapperDescriptor into an engine function template, and keeps
// one built template per WrapperType for the current template generation.
//
// Use from other binding code (page context, window, interface callbacks):
//   V8DOMWrapper::getTemplate(isolate, type)    the type's template, built on first request in a
//                                               generation; empty for reserved/unknown types.
//   V8DOMWrapper::getConstructor(ctx, type, proto)  the constructor function; its __proto__ is set
//                                               to `proto` when given (the object prototype).
//   V8DOMWrapper::getConstructorForContext(ctx, type)  the same, with the object prototype that the
//                                               context's global keeps under the hidden name
//                                               V8HiddenPropertyName::objectPrototype.
//   buildInterfaceTemplate(isolate, descriptor) a fresh template of any descriptor, uncached.
//   resetTemplateCaches()                       emulation thread, before its isolate is disposed.
// Templates are complete when handed out (the engine freezes a template at its first instance):
// field count, rows, methods, parent, class name, Symbol.toStringTag, constants, the
// constructor's own "toString" and the per-type additions are all applied while building.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"

namespace WebCore {

namespace V8HiddenPropertyName {
v8::Local<v8::Private> objectPrototype(v8::Isolate* isolate);
}

v8::Local<v8::FunctionTemplate> buildInterfaceTemplate(v8::Isolate* isolate, const WrapperDescriptor& descriptor);

// Drops every cached template and handle of this file; the isolate must still be alive.
void resetTemplateCaches();

// The generation the caches compare with (raised each time the emulation thread makes an isolate).
int currentTemplateGeneration();

}  // namespace WebCore
