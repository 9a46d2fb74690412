/*
 * Both getters share one lookup and differ only in the source they pass, which decides which
 * attributes of the node may become a listener. The lookup goes from holder to node, from property
 * name to event type, and from the listener to its script value.
 */
#include "WebCore/bindings/v8/custom/NodeEventHandlers.h"

#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "dom/Node.h"

namespace WebCore {

namespace {

void answerAttributeListener(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info,
                             Node::AttributeListenerSource source) {
    Node* node = nativeOfHolder<Node>(info.Holder(), WrapperTypes::Node);
    // Either case leaves the return value unset, so the read gives undefined rather than null.
    if (!node || !name->IsString())
        return;
    // Cuts the first two characters without looking at them, "onclick" giving "click", so these
    // getters fit only names that begin with "on".
    const InternedString type(V8Conversions::toWebCoreString(info.GetIsolate(), name).substring(2));
    // A markup listener compiles its function on this first read.
    info.GetReturnValue().Set(
        V8DOMWrapper::convertEventListenerToV8Object(info.GetIsolate(), node->getAttributeEventListener(type, source)));
}

}  // namespace

void nodeEventHandlerGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerAttributeListener(name, info, Node::AttributeListenerSource::parsedEventAttribute);
}

void bodyEventHandlerGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerAttributeListener(name, info, Node::AttributeListenerSource::anyOnAttribute);
}

}  // namespace WebCore
