/*
 * Answers script queries on a node with node lists or a single element. Each callback unwraps its
 * holder to the native node, turns the script arguments into strings, runs the query and sets the
 * wrapped result as the return value. The selector queries have one more step between query and
 * answer: their exception code decides whether the script gets a result, an exception or neither.
 */
#include "WebCore/bindings/v8/custom/V8NodeQueries.h"

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/HolderNatives.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/NodeList.h"

namespace WebCore {

namespace {

template <typename Call>
void withNode(const v8::FunctionCallbackInfo<v8::Value>& info, Call call) {
    withHolderNative<Node, WrapperTypes::Node>(info, call);
}

String text(const v8::FunctionCallbackInfo<v8::Value>& info, v8::Local<v8::Value> value) {
    return V8Conversions::toWebCoreString(info.GetIsolate(), value);
}

void answerList(const v8::FunctionCallbackInfo<v8::Value>& info, NodeList* list) {
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NodeList, list));
}

}  // namespace

namespace V8NodeQueries {

void getElementsByTagNameNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        // Only the namespace converts with the null check; the local name goes through the plain
        // conversion, so script null is not treated alike in the two arguments.
        const String namespaceURI = V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[0]);
        const InternedString localName(text(info, args[1]));
        // The counted pointer must outlive the answerList call, which takes the bare list pointer.
        CountedPtr<DynamicNodeList> list = node->getElementsByTagNameNS(namespaceURI, localName.string());
        answerList(info, list.get());
    });
}
void getElementsByClassNameCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        CountedPtr<DynamicNodeList> list = node->getElementsByClassName(text(info, args[0]));
        answerList(info, list.get());
    });
}
void querySelectorCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        ExceptionCode code = 0;
        Element* found = node->querySelector(text(info, args[0]), code);
        // Three outcomes: code 0 answers, a positive code throws, and a negative one such as -1
        // does neither, so the script reads undefined.
        if (!throwIfDOMException(info.GetIsolate(), code) && code >= 0)
            info.GetReturnValue().Set(toV8(info.GetIsolate(), found));
    });
}
void querySelectorAllCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        ExceptionCode code = 0;
        CountedPtr<NodeList> list = node->querySelectorAll(text(info, args[0]), code);
        if (!throwIfDOMException(info.GetIsolate(), code) && code >= 0)
            answerList(info, list.get());
    });
}

}  // namespace V8NodeQueries

}  // namespace WebCore
