/*
 * Answers script reads, writes and calls on element wrappers: the native element is found behind
 * the holder, the arguments are converted to strings or nodes, the element is called and its
 * result is wrapped for script. Most callbacks go through withElement, which runs their body only
 * when the holder's node is an element. The ones that must also act without an element, or check
 * their argument first, fetch it with elementOf instead. Native calls that can fail fill an
 * ExceptionCode, which has to be turned into a script exception before a result is answered.
 */
#include "WebCore/bindings/v8/custom/V8ElementCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/HolderNatives.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "dom/Attr.h"
#include "dom/Document.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/NodeList.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "platform/ASCIICType.h"

namespace WebCore {

namespace {

Node* nodeOf(v8::Local<v8::Object> holder) { return nativeOfHolder<Node>(holder, WrapperTypes::Node); }

// The kind test has to come before the cast: the holder may wrap a text node or another kind, and
// static_cast checks nothing itself. Null thus covers both a holder without a node and a node that
// is no element.
Element* elementOf(v8::Local<v8::Object> holder) {
    Node* node = nodeOf(holder);
    return node && node->isElementNode() ? static_cast<Element*>(node) : nullptr;
}

String text(const v8::FunctionCallbackInfo<v8::Value>& info, v8::Local<v8::Value> value) {
    return V8Conversions::toWebCoreString(info.GetIsolate(), value);
}
// Used for the namespace arguments: script null becomes the null String here, so the element can
// tell "no namespace" from a namespace given as text.
String textOrNull(const v8::FunctionCallbackInfo<v8::Value>& info, v8::Local<v8::Value> value) {
    return V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value);
}

// The native of an instance of the Attr template; null for anything else.
Attr* attrArgument(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    // The node's own type is tested as well as the wrapper type asked for, because the downcast to
    // Attr relies on it.
    Node* node = nodeArgument(isolate, value, WrapperTypes::Attr);
    return node && node->nodeType() == Node::ATTRIBUTE_NODE ? static_cast<Attr*>(node) : nullptr;
}

// Folds A to Z only, one UTF-16 unit at a time, so "IFRAME" gives "iframe" and the length never
// changes. Callers need it before comparing a node name with lower-case literals.
String asciiLower(const String& name) {
    std::u16string lowered;
    lowered.reserve(name.length());
    for (unsigned i = 0; i < name.length(); ++i)
        lowered.push_back(static_cast<Utf16Unit>(toASCIILower(name[i])));
    return String(lowered.data(), lowered.size());
}

// The tag must already be lower-cased, as setAttributeCallback does with asciiLower, since the
// list holds lower-case names only.
bool reportsSetAttribute(const String& tag) {
    static const char* const kReported[] = {"object", "script", "applet", "frame", "iframe"};
    for (const char* reported : kReported) {
        if (tag == reported)
            return true;
    }
    return false;
}

// An element holder's native; a node of another kind counts as none.
template <typename Info, typename Call>
void withElement(const Info& info, Call call) {
    // The lookup yields any kind of node; the inner test narrows it, so a body may use its element
    // without a null check. For another kind the body is skipped and no return value is set.
    withHolderNative<Node, WrapperTypes::Node>(info, [&](Node* node) {
        if (node->isElementNode())
            call(static_cast<Element*>(node));
    });
}

void answerNode(const v8::PropertyCallbackInfo<v8::Value>& info, Node* node) {
    info.GetReturnValue().Set(toV8(info.GetIsolate(), node));
}

// Takes a raw pointer, so the caller has to keep its counted reference until this returns.
void answerList(const v8::FunctionCallbackInfo<v8::Value>& info, NodeList* list) {
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NodeList, list));
}

// The exception comes first and the answer second. Code 0 passes both tests and the attribute is
// wrapped; a negative code ends the call without a result even if nothing was thrown.
void answerAttr(const v8::FunctionCallbackInfo<v8::Value>& info, const CountedPtr<Attr>& attr, ExceptionCode code) {
    if (throwIfDOMException(info.GetIsolate(), code) || code < 0)
        return;
    info.GetReturnValue().Set(toV8(info.GetIsolate(), attr.get()));
}

}  // namespace

namespace V8Element {

void tagNameGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) {
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), element->nodeName()));
    });
}
void styleGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) {
        CSSStyleDeclaration* style = element->inlineStyleDeclaration();
        v8::Local<v8::Value> wrapper = V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::CSSStyleDeclaration, style);
        // Without a wrapper the return value stays unset and script reads undefined.
        if (!wrapper.IsEmpty())
            info.GetReturnValue().Set(wrapper);
    });
}
void firstElementChildGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) { answerNode(info, element->firstElementChild()); });
}
void lastElementChildGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) { answerNode(info, element->lastElementChild()); });
}
void previousElementSiblingGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) { answerNode(info, element->previousElementSibling()); });
}
void nextElementSiblingGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) { answerNode(info, element->nextElementSibling()); });
}
void childElementCountGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withElement(info, [&](Element* element) { info.GetReturnValue().Set(element->childElementCount()); });
}

void scrollOffsetSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    bool ok = true;
    // Converting an object can run its valueOf or toString, so script can observe this step even
    // though the number and the ok flag are dropped.
    V8Conversions::toInt32(info.GetIsolate(), value, ok);
}

void getAttributeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        // A null String from the element is answered as script null, unlike in
        // getAttributeNSCallback, which answers it as the empty string.
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), element->getAttribute(text(info, args[0]))));
    });
}

void setAttributeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Element* element = elementOf(info.Holder());
    // Tested before the arguments are converted, so no conversion runs and nothing is reported for
    // a holder without an element. A catch block receives undefined, not an Error object.
    if (!element) {
        info.GetIsolate()->ThrowException(v8::Undefined(info.GetIsolate()));
        return;
    }
    // Both conversions happen once, name first, ahead of the report: they can run script, and the
    // report and the element must get the same text.
    const String name = text(info, args[0]);
    const String value = text(info, args[1]);
    const String tag = asciiLower(element->nodeName());
    if (reportsSetAttribute(tag)) {
        // The name and value are reported as converted, and only the tag is lower-cased: setting
        // "SRC" on an IFRAME reports "document.iframe" with "SRC". The report precedes the change,
        // so it is made even when the element then refuses the attribute.
        std::vector<std::string> reported = {kova::StringToStdString(name), kova::StringToStdString(value)};
        const std::string objectName = "document." + kova::StringToStdString(tag);
        kova::HostEvents::reportBehavior("setAttribute", objectName.c_str(), &reported);
    }
    // Starts at 0, so a code the element leaves untouched means success.
    ExceptionCode code = 0;
    element->setAttribute(InternedString(name).string(), InternedString(value).string(), code);
    throwIfDOMException(info.GetIsolate(), code);
}

void removeAttributeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) { element->removeAttribute(text(info, args[0])); });
}
void getAttributeNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // This lookup has no code to fail with, so 0 sends answerAttr straight to the result.
    withElement(info, [&](Element* element) { answerAttr(info, element->getAttributeNode(text(info, args[0])), 0); });
}
void setAttributeNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Attr* attr = attrArgument(info.GetIsolate(), args[0]);
    Element* element = elementOf(info.Holder());
    // Both the argument and the holder are checked before the element is touched, so a refused
    // call changes nothing.
    if (!attr || !element) {
        info.GetIsolate()->ThrowException(v8::Undefined(info.GetIsolate()));
        return;
    }
    ExceptionCode code = 0;
    // The counted reference keeps a replaced attribute alive until its wrapper is made, since the
    // element may have given up its own reference by then.
    CountedPtr<Attr> replaced = element->setAttributeNode(attr, code);
    answerAttr(info, replaced, code);
}
void removeAttributeNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Attr* attr = attrArgument(info.GetIsolate(), args[0]);
    // The argument is judged before the holder: a value that is no Attr throws even on a holder
    // without an element, while a proper Attr on such a holder ends quietly with no result.
    if (!attr) {
        info.GetIsolate()->ThrowException(v8::Undefined(info.GetIsolate()));
        return;
    }
    if (Element* element = elementOf(info.Holder())) {
        ExceptionCode code = 0;
        CountedPtr<Attr> removed = element->removeAttributeNode(attr, code);
        answerAttr(info, removed, code);
    }
}

// A body-like element (body, tbody, anything with "body" in its name) searches its whole document.
void getElementsByTagNameCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        const String name = text(info, args[0]);
        // The test is for a part of the name, not the whole: "TBODY" lowers to "tbody", which
        // contains "body", so its search starts at the document and can also find tags outside
        // that table section. A "DIV", or a body-like element that has no document, searches from
        // itself.
        Node* from = element;
        if (asciiLower(element->nodeName()).contains(String("body")) && element->document())
            from = element->document();
        CountedPtr<DynamicNodeList> list = from->getElementsByTagName(name);
        answerList(info, list.get());
    });
}

void getAttributeNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        const String found = element->getAttributeNS(textOrNull(info, args[0]), text(info, args[1]));
        // A null String is answered as the empty string, so script cannot tell a null result from
        // an empty value here.
        info.GetReturnValue().Set(V8Conversions::toV8StringResult(info.GetIsolate(), found, NullStringAs::emptyString));
    });
}
void setAttributeNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        ExceptionCode code = 0;
        // Unlike setAttributeCallback this makes no report, whatever the tag; script learns of a
        // failure only through the exception raised from the code.
        element->setAttributeNS(textOrNull(info, args[0]), text(info, args[1]), text(info, args[2]), code);
        throwIfDOMException(info.GetIsolate(), code);
    });
}
void removeAttributeNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        element->removeAttributeNS(textOrNull(info, args[0]), text(info, args[1]));
    });
}
void getAttributeNodeNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        answerAttr(info, element->getAttributeNodeNS(textOrNull(info, args[0]), text(info, args[1])), 0);
    });
}
void hasAttributeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) { info.GetReturnValue().Set(element->hasAttribute(text(info, args[0]))); });
}
void hasAttributeNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        info.GetReturnValue().Set(element->hasAttributeNS(textOrNull(info, args[0]), text(info, args[1])));
    });
}
void containsCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withElement(info, [&](Element* element) {
        // An argument that yields no node answers false instead of throwing, and the null test
        // keeps contains from being called with it.
        Node* other = nodeArgument(info.GetIsolate(), args[0], WrapperTypes::Element);
        info.GetReturnValue().Set(other != nullptr && element->contains(other));
    });
}
void scrollIntoViewCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // The argument is optional, so the count is tested before it is read.
    if (args.length() > 0)
        args[0]->BooleanValue(info.GetIsolate());
}
void scrollByLinesCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    bool ok = true;
    // The number is dropped, but converting an object argument can still run its valueOf or
    // toString.
    V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
}

}  // namespace V8Element

}  // namespace WebCore
