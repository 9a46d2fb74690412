/*
 * Resolves the current context's window, then its frame, then its document, and throws at the
 * first missing link, so no element exists yet when the call is refused. After that the element is
 * made and tied to the new object in both directions: the object's internal fields lead to the
 * node, and the node map leads from the node back to the object.
 */
#include "WebCore/bindings/v8/custom/DetachedElementConstructor.h"

#include <string>

#include "WebCore/bindings/v8/AllowAllocation.h"
#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "html/HTMLElement.h"

namespace WebCore {

namespace {

constexpr int kReferenceError = 1;

void refuse(const v8::FunctionCallbackInfo<v8::Value>& info, const char* interfaceName, const char* missing) {
    const std::string message = std::string(interfaceName) + " constructor associated " + missing + " is unavailable";
    V8Proxy::throwError(kReferenceError, message.c_str());
    info.GetReturnValue().SetUndefined();
}

}  // namespace

void constructDetachedElement(const v8::FunctionCallbackInfo<v8::Value>& info, const char* interfaceName,
                              DetachedElementMaker make) {
    if (allocationAllowed() || !info.IsConstructCall())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = V8Proxy::retrieveWindow(isolate->GetCurrentContext());
    PageFrame* frame = window ? window->frame() : nullptr;
    // A window may still hold a frame that now has a different window; it is refused just like a
    // window without a frame.
    if (!frame || frame->domWindow() != window)
        return refuse(info, interfaceName, "frame");
    Document* document = frame->document();
    if (!document)
        return refuse(info, interfaceName, "document");
    toV8(isolate, document);
    CountedPtr<HTMLElement> element = make(document);
    Node* node = element.get();
    v8::Local<v8::Object> wrapper = info.This();
    // Must come before the map's set, which reads the pointer type from the wrapper's field 0.
    setDOMWrapper(wrapper, WrapperTypes::Node, node);
    // This reference is the one the map entry takes over; the local pointer drops its own on
    // return.
    node->ref();
    DOMData::getCurrentMainThread().getStore().nodeMap().set(isolate, node, wrapper);
    info.GetReturnValue().Set(wrapper);
}

}  // namespace WebCore
