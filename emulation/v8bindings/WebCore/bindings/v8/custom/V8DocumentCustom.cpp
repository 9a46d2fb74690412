#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"

#include <cstdint>
#include <string>
#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "config/config_store.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {
namespace V8DocumentCustom {

namespace {

Document* holderDocument(v8::Local<v8::Object> holder) {
    Node* node = nativeOfHolder<Node>(holder, WrapperTypes::Node);
    return node && node->nodeType() == Node::DOCUMENT_NODE ? static_cast<Document*>(node) : nullptr;
}

bool reportsCreation(const String& name) {
    for (const char* kind : {"script", "iframe", "applet", "object", "style"}) {
        if (name == kind)
            return true;
    }
    return false;
}

void report(const char* name, std::vector<std::string> args) {
    kova::HostEvents::reportBehavior(name, "document", &args);
}

// The arguments converted in order (a throwing conversion gives the empty string); the total
// length is summed in 64 bits before anything is joined. False when execution is being
// terminated: then nothing is reported or written.
bool convertArguments(const v8::FunctionCallbackInfo<v8::Value>& info, std::vector<String>& parts, uint64_t& total) {
    v8::Isolate* isolate = info.GetIsolate();
    total = 0;
    for (int i = 0; i < info.Length(); ++i) {
        parts.push_back(V8Conversions::toWebCoreString(isolate, info[i]));
        total += parts.back().length();
    }
    return !isolate->IsExecutionTerminating();
}

String joined(const std::vector<String>& parts) {
    String text("");
    for (const String& part : parts)
        text.append(part);
    return text;
}

Document* callingDocument() {
    PageFrame* frame = V8Proxy::retrievePageFrameForCallingContext();
    return frame ? frame->document() : nullptr;
}

void answerFunction(const v8::PropertyCallbackInfo<v8::Value>& info, v8::FunctionCallback callback) {
    v8::Local<v8::Function> function;
    if (v8::Function::New(info.GetIsolate()->GetCurrentContext(), callback).ToLocal(&function))
        info.GetReturnValue().Set(function);
}

void answerNode(const v8::PropertyCallbackInfo<v8::Value>& info, Node* (*take)(Document&)) {
    if (Document* document = holderDocument(info.Holder()))
        info.GetReturnValue().Set(toV8(info.GetIsolate(), take(*document)));
}

void answerText(const v8::PropertyCallbackInfo<v8::Value>& info, String (*take)(Document&)) {
    Document* document = holderDocument(info.Holder());
    v8::Local<v8::String> text;
    if (document && V8Conversions::toV8String(info.GetIsolate(), take(*document)).ToLocal(&text))
        info.GetReturnValue().Set(text);
}

}  // namespace

void createElementMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const String name = V8Conversions::toWebCoreStringWithNullCheck(isolate, args[0]).lower();
    if (reportsCreation(name))
        report("createElement", {kova::StringToStdString(name)});
    ExceptionCode code = 0;
    CountedPtr<Element> element = document->createElement(InternedString(name), code);
    if (throwIfDOMException(isolate, code))
        return;
    info.GetReturnValue().Set(toV8(isolate, element.get()));
}

void bodyAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    if (!document->body() && document->isHTMLDocument() && document->documentElement()) {
        ExceptionCode code = 0;
        CountedPtr<Element> body = document->createElement(InternedString(String("body")), code);
        if (body)
            document->documentElement()->appendChild(body, code);
    }
    info.GetReturnValue().Set(toV8(info.GetIsolate(), document->body()));
}

void bodyAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    ExceptionCode code = 0;
    document->setBody(nullptr, code);
    throwIfDOMException(info.GetIsolate(), code);
}

void headAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerNode(info, [](Document& document) -> Node* { return document.head(); });
}

void documentElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerNode(info, [](Document& document) -> Node* { return document.documentElement(); });
}

void titleAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerText(info, [](Document& document) { return document.title(); });
}

void referrerAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerText(info, [](Document& document) { return document.referrer(); });
}

void urlAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerText(info, [](Document& document) { return document.url().string(); });
}

void getElementByIdMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const InternedString id = V8Conversions::v8ValueToInternedString(isolate, args[0]);
    report("getElementById", {kova::StringToStdString(id.string())});
    Element* element = document->getElementById(id);
    if (!element && document->body())
        element = document->body()->findElementById(id);
    info.GetReturnValue().Set(toV8(isolate, element));
}

void throwingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    v8::Isolate* isolate = info.GetIsolate();
    isolate->ThrowException(v8::Undefined(isolate));
}

void writeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerFunction(info, writeCallback);
}

void writelnAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerFunction(info, writelnCallback);
}

void writeCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    std::vector<String> parts;
    uint64_t total = 0;
    if (!convertArguments(info, parts, total))
        return;
    const uint64_t limit = static_cast<uint32_t>(kova::ConfigStore::getMaxDocumentWriteSize());
    if (static_cast<uint32_t>(total) >= limit || total > UINT32_MAX) {
        report("write", {"BigContentSize", "size=" + std::to_string(total)});
        return;
    }
    const String text = joined(parts);
    report("write", {kova::StringToStdString(text)});
    if (Document* document = callingDocument())
        document->write(text);
}

void writelnCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    std::vector<String> parts;
    uint64_t total = 0;
    if (!convertArguments(info, parts, total))
        return;
    const String text = joined(parts);
    report("writeln", {kova::StringToStdString(text)});
    if (Document* document = callingDocument())
        document->writeln(text);
}

}  // namespace V8DocumentCustom
}  // namespace WebCore
