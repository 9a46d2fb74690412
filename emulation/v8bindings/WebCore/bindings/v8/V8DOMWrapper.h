// Natives and their wrappers: the interface templates (built by InterfaceTemplates.cpp) and the
// one conversion path from a native object to its script wrapper. A conversion finds the native's
// wrapper in the current page's map of its kind, or makes one from the type's template (through
// the page's boilerplate when there is a page), pairs it with the native (field 0 the pointer type,
// field 1 the native), takes the reference the wrapper holds and records it. Emulation thread only.
#pragma once

#include <v8.h>

#include "WebCore/bindings/v8/CSSObjectWrapping.h"
#include "WebCore/bindings/v8/WrapperType.h"

class Element;
class Event;
class EventListener;
class Node;
class PageFrame;

namespace WebCore {

using ::PageFrame;

class DOMWindow;
class V8Proxy;

class V8DOMWrapper {
public:
    using Reference = void (*)(void* native);

    static v8::Local<v8::FunctionTemplate> getTemplate(v8::Isolate* isolate, WrapperType type);
    static v8::MaybeLocal<v8::Function> getConstructor(v8::Local<v8::Context> context, WrapperType type,
                                                       v8::Local<v8::Value> objectPrototype);
    static v8::MaybeLocal<v8::Function> getConstructorForContext(v8::Local<v8::Context> context, WrapperType type);

    // The wrapper of a native of the type: node types (1 to 74) go to the node conversion, the
    // window, rules (81), values (86) and sheets (111) to theirs; JS null for a null native; empty when no wrapper can be made. The
    // wrapper holds one reference on the native.
    template <typename T>
    static v8::Local<v8::Value> convertToV8Object(v8::Isolate* isolate, WrapperType type, T* native);
    // The same for a native the caller made (or got as a new copy): the caller's reference goes.
    template <typename T>
    static v8::Local<v8::Value> convertAdoptedToV8Object(v8::Isolate* isolate, WrapperType type, T* native);
    // A non-node native whose wrapper's reference is taken by `reference` (the canvas context holds
    // its canvas element instead of itself).
    static v8::Local<v8::Value> convertToV8Object(v8::Isolate* isolate, WrapperType type, void* native,
                                                  Reference reference);

    // Documents are kept by their frame's proxy; an HTML document's wrapper gets the marker of
    // its "all" shadow in fields 4 and 5.
    static v8::Local<v8::Value> convertNodeToV8Object(v8::Isolate* isolate, Node* node);
    // The global object of the window's frame's context; null without one.
    static v8::Local<v8::Value> convertWindowToV8Object(v8::Isolate* isolate, DOMWindow* window);
    // No event is ever wrapped: logs the unexpected call and answers null.
    static v8::Local<v8::Value> convertEventToV8Object(v8::Isolate* isolate, Event* event);
    // Logs the unexpected call; the target node's wrapper.
    static v8::Local<v8::Value> convertEventTargetToV8Object(v8::Isolate* isolate, Node* target);
    // The listener's script object, or null.
    static v8::Local<v8::Value> convertEventListenerToV8Object(v8::Isolate* isolate, EventListener* listener);

    // The interface of an element: VML strokes and shapes by the end of their node name, else by tag.
    static WrapperType htmlElementType(Element* element);
    static WrapperType nodeWrapperType(Node* node);

    // A new wrapper of descType paired with the native under pointerType (not recorded, no
    // reference taken); the document's all-elements collection becomes the undetectable one.
    // Without a proxy, the current context's page proxy is used when there is one.
    static v8::Local<v8::Object> instantiateV8Object(v8::Isolate* isolate, V8Proxy* proxy, WrapperType descType,
                                                     WrapperType pointerType, void* native);
    // A bare instance of the type's template in the current context; empty when none can be made.
    static v8::Local<v8::Object> newInstance(v8::Isolate* isolate, WrapperType type);
    // Keeps a wrapper alive through an internal field of the frame's window wrapper.
    static void setHiddenWindowReference(PageFrame* frame, int index, v8::Local<v8::Object> wrapper);

private:
    static Node* asNode(Node* node) { return node; }
    static Node* asNode(const void*) { return nullptr; }
    static DOMWindow* asWindow(DOMWindow* window) { return window; }
    static DOMWindow* asWindow(const void*) { return nullptr; }
    static CSSRule* asRule(CSSRule* rule) { return rule; }
    static CSSRule* asRule(const void*) { return nullptr; }
    static CSSValue* asValue(CSSValue* value) { return value; }
    static CSSValue* asValue(const void*) { return nullptr; }
    static StyleSheet* asSheet(StyleSheet* sheet) { return sheet; }
    static StyleSheet* asSheet(const void*) { return nullptr; }
};

template <typename T>
v8::Local<v8::Value> V8DOMWrapper::convertToV8Object(v8::Isolate* isolate, WrapperType type, T* native) {
    if (type >= 1 && type <= WrapperTypes::LastElementByTag)
        return convertNodeToV8Object(isolate, asNode(native));
    if (type == WrapperTypes::DOMWindow)
        return convertWindowToV8Object(isolate, asWindow(native));
    if (type == WrapperTypes::CSSRule)
        return convertCSSRuleToV8Object(isolate, asRule(native));
    if (type == WrapperTypes::CSSValue)
        return convertCSSValueToV8Object(isolate, asValue(native));
    if (type == WrapperTypes::StyleSheet)
        return convertStyleSheetToV8Object(isolate, asSheet(native));
    return convertToV8Object(isolate, type, static_cast<void*>(native), [](void* object) { static_cast<T*>(object)->ref(); });
}

template <typename T>
v8::Local<v8::Value> V8DOMWrapper::convertAdoptedToV8Object(v8::Isolate* isolate, WrapperType type, T* native) {
    v8::Local<v8::Value> wrapper = convertToV8Object(isolate, type, native);
    if (native)
        native->deref();
    return wrapper;
}

// Short forms of the node and window conversions.
inline v8::Local<v8::Value> toV8(v8::Isolate* isolate, Node* node) {
    return V8DOMWrapper::convertNodeToV8Object(isolate, node);
}
inline v8::Local<v8::Value> toV8(v8::Isolate* isolate, DOMWindow* window) {
    return V8DOMWrapper::convertWindowToV8Object(isolate, window);
}

}  // namespace WebCore
