/*
 * Builds the object template that page globals are made from and keeps it in a single cache slot
 * shared by all callers. getTemplate compares the slot's generation with
 * currentTemplateGeneration() and configures a template only when the slot is stale or empty, so
 * later calls get the same one. resetTemplate has to run while the isolate is still alive, because
 * it releases a V8 handle.
 */
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8DOMWindowRows.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"
#include "activex/v8_generic_object.h"
#include "engine/callback_guard.h"
#include "jsengine-changes/window_hook_receivers.h"

namespace WebCore {

namespace {

// The generation starts at -1 and is stamped when getTemplate makes the slot; the handle stays
// empty until the first configuration.
struct ShadowCache {
    int generation = -1;
    v8::Global<v8::ObjectTemplate> shadow;
};
// Held by raw pointer, so no static destructor touches the V8 handle at process exit.
ShadowCache* shadowCache = nullptr;

v8::Local<v8::String> nameOf(v8::Isolate* isolate, const char* name) {
    return v8::String::NewFromUtf8(isolate, name, v8::NewStringType::kInternalized).ToLocalChecked();
}

// Access is allowed to an object whose chain holds a window that has a frame.
bool securityCheck(v8::Local<v8::Context>, v8::Local<v8::Object> accessed, v8::Local<v8::Value>) {
    DOMWindow* window = windowOfObject(accessed);
    return window && window->frame();
}

// The rows as the page global carries them: the document row is read-only and not deletable.
uint32_t shadowAttributes(const AttributeRow& row) {
    if (row.getter == V8DOMWindow::documentAttrGetter)
        return kReadOnly | kDontDelete;
    return row.propertyAttribute;
}

v8::Local<v8::ObjectTemplate> configureTemplate(v8::Isolate* isolate) {
    v8::Local<v8::ObjectTemplate> shadow = v8::ObjectTemplate::New(isolate);
    shadow->SetInternalFieldCount(15);
    using kova::guarded;
    // Both access bits are set, so a foreign context can read and assign location without passing
    // the access check below.
    shadow->SetAccessor(nameOf(isolate, "location"), guarded<&V8DOMWindow::locationAttrGetter>,
                        guarded<&V8DOMWindowCustom::locationAttrSetter>, {},
                        v8::AccessControl(kAllCanRead | kAllCanWrite), v8::DontDelete);
    // Window and top have no setter, and foreign contexts may only read them.
    shadow->SetAccessor(nameOf(isolate, "window"), guarded<&V8DOMWindow::windowAttrGetter>, nullptr, {},
                        v8::ALL_CAN_READ, v8::DontDelete);
    shadow->SetAccessor(nameOf(isolate, "top"), guarded<&V8DOMWindow::topAttrGetter>, nullptr, {}, v8::ALL_CAN_READ,
                        static_cast<v8::PropertyAttribute>(v8::ReadOnly | v8::DontDelete));
    kova::installWindowHookReceivers(isolate, shadow);
    v8::Local<v8::FunctionTemplate> activeX = kova::V8GenericObject::configuredActiveXObjectTemplate(isolate);
    if (!activeX.IsEmpty())
        shadow->Set(nameOf(isolate, "ActiveXObject"), activeX);
    for (const AttributeRow& row : windowrows::kWindowRows)
        setAccessor(isolate, shadow, row, shadowAttributes(row));
    // V8 consults the check when a context with another security token touches the global. The
    // integer is attached as callback data, which securityCheck does not read.
    shadow->SetAccessCheckCallback(guarded<&securityCheck>, v8::Integer::New(isolate, WrapperTypes::DOMWindow));
    return shadow;
}

}  // namespace

namespace V8DOMWindowShadow {

v8::Local<v8::ObjectTemplate> getTemplate(v8::Isolate* isolate) {
    if (!shadowCache || shadowCache->generation != currentTemplateGeneration()) {
        // A template of an earlier isolate that was not reset is abandoned: its isolate is gone.
        if (shadowCache && shadowCache->shadow.IsEmpty())
            delete shadowCache;
        shadowCache = new ShadowCache;
        shadowCache->generation = currentTemplateGeneration();
    }
    if (shadowCache->shadow.IsEmpty())
        shadowCache->shadow.Reset(isolate, configureTemplate(isolate));
    return shadowCache->shadow.Get(isolate);
}

void resetTemplate() {
    // With no slot both steps do nothing, so a second call is harmless, and the next getTemplate
    // starts from a new slot.
    if (shadowCache)
        shadowCache->shadow.Reset();
    delete shadowCache;
    shadowCache = nullptr;
}

}  // namespace V8DOMWindowShadow

}  // namespace WebCore
