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

// Every callback of a row reaches the engine through the callback guard (engine/callback_guard.h),
// with its row as the engine's data: the rows must outlive the templates (constant tables do).
// An attribute row as an accessor of a template (with the row's property attributes, or others),
// or of an object (false where the engine refused it).
void setAccessor(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, const AttributeRow& row);
void setAccessor(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, const AttributeRow& row,
                 uint32_t propertyAttribute);
bool setAccessor(v8::Local<v8::Context> context, v8::Local<v8::Object> target, v8::Local<v8::Name> name,
                 const AttributeRow& row);
// The row's own data (AttributeRow::data), for an accessor callback that reads it.
int32_t attributeRowData(const v8::PropertyCallbackInfo<v8::Value>& info);
// The type of the addition whose access check the engine calls, from the check's data.
WrapperType accessCheckType(v8::Local<v8::Value> data);

// Drops every cached template and handle of this file; the isolate must still be alive.
void resetTemplateCaches();

// The generation the caches compare with (raised each time the emulation thread makes an isolate).
int currentTemplateGeneration();

}  // namespace WebCore
