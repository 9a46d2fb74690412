/*
 * Implements the document object's script callbacks: attribute getters and setters, node creation,
 * lookups, and write and writeln. Nearly all of them first resolve the holder to a native Document
 * and quietly do nothing when it is not one; then they convert arguments, call the document and
 * wrap the result. The exceptions are write and writeln, which gather their arguments into a
 * WrittenText and send the joined text to the calling script's document. Native error codes are
 * turned into script exceptions before a result is wrapped. Selected calls are also reported as
 * host behavior events, ahead of the action they describe.
 */
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "config/config_store.h"
#include "css/StyleSheetList.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/Document.h"
#include "dom/DocumentFragment.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/EntityReference.h"
#include "dom/HTMLCollection.h"
#include "dom/Text.h"
#include "engine/callback_guard.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {
namespace V8DocumentCustom {

// The node type check is what makes the downcast valid, since any node wrapper can turn up as
// holder. Callers must handle null, which covers both a holder without a native node and a node of
// another kind.
Document* holderDocument(v8::Local<v8::Object> holder) {
    Node* node = nativeOfHolder<Node>(holder, WrapperTypes::Node);
    return node && node->nodeType() == Node::DOCUMENT_NODE ? static_cast<Document*>(node) : nullptr;
}

namespace {

// Index of the wrapper's internal field in which implementationAttrGetter keeps its answer.
constexpr int kImplementationField = 3;

// The comparison is exact and the list is lower case, so the caller has to lower the name first.
bool reportsCreation(const String& name) {
    for (const char* kind : {"script", "iframe", "applet", "object", "style"}) {
        if (name == kind)
            return true;
    }
    return false;
}

// This follows the running script's frame rather than the holder, so a write called through
// another document's wrapper lands in the caller's own document. Null when there is no calling
// frame.
Document* callingDocument() {
    PageFrame* frame = V8Proxy::retrievePageFrameForCallingContext();
    return frame ? frame->document() : nullptr;
}

// The holder's function of the callback: made in the holder's own context on its first read and
// kept on the holder under a private key, so each read of one document's wrapper answers the same
// function, and a wrapper of another context never answers it. `callback` is a guarded one.
void answerFunction(const v8::PropertyCallbackInfo<v8::Value>& info, v8::FunctionCallback callback,
                    const char* privateName) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Object> holder = info.Holder();
    v8::Local<v8::Context> context;
    if (!holder->GetCreationContext().ToLocal(&context))
        context = isolate->GetCurrentContext();
    v8::Local<v8::String> keyName;
    if (!v8::String::NewFromUtf8(isolate, privateName).ToLocal(&keyName))
        return;
    const v8::Local<v8::Private> key = v8::Private::ForApi(isolate, keyName);
    v8::Local<v8::Value> kept;
    // A missing entry reads as undefined, which is not a function, so the first read goes on to
    // create one.
    if (holder->GetPrivate(context, key).ToLocal(&kept) && kept->IsFunction()) {
        info.GetReturnValue().Set(kept);
        return;
    }
    v8::Local<v8::Function> function;
    if (!v8::Function::New(context, callback).ToLocal(&function))
        return;
    // The function is answered only once it has been stored; otherwise the next read would return
    // a different one.
    if (holder->SetPrivate(context, key, function).FromMaybe(false))
        info.GetReturnValue().Set(function);
}

// The node a method made or found, with a positive code thrown as undefined.
void answerMade(const v8::FunctionCallbackInfo<v8::Value>& info, Node* node, ExceptionCode code = 0) {
    // An exception and a return value exclude each other: when the code throws, the node is not
    // wrapped.
    if (throwIfDOMException(info.GetIsolate(), code))
        return;
    info.GetReturnValue().Set(toV8(info.GetIsolate(), node));
}

// The node the document makes, with the code its making sets.
template <typename Make>
void answerMadeWithCode(const v8::FunctionCallbackInfo<v8::Value>& info, Make make) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    ExceptionCode code = 0;
    // `made` holds the reference until answerMade has wrapped the node. Its type follows the
    // callable, so each method can return its own node class as long as get() converts to Node*.
    auto made = make(*document, code);
    answerMade(info, made.get(), code);
}

// The list is borrowed. Callers pass the pointer of a temporary or local CountedPtr, which lives
// until this call returns.
void answerList(const v8::FunctionCallbackInfo<v8::Value>& info, NodeList* list) {
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NodeList, list));
}

String plainText(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, int index) {
    return V8Conversions::toWebCoreString(info.GetIsolate(), args[index]);
}

String nullCheckedText(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, int index) {
    return V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[index]);
}

}  // namespace

void createElementMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    // Lowering comes first so that "SCRIPT" and "script" are reported alike and create the same
    // element.
    const String name = V8Conversions::toWebCoreStringWithNullCheck(isolate, args[0]).lower();
    if (reportsCreation(name))
        report("createElement", {kova::StringToStdString(name)});
    ExceptionCode code = 0;
    CountedPtr<Element> element = document->createElement(InternedString(name), code);
    if (throwIfDOMException(isolate, code))
        return;
    info.GetReturnValue().Set(toV8(isolate, element.get()));
}

// Reading the body can change the tree: an HTML document that has a root element but no body gets
// one created and appended.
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
    // The body is asked for again instead of using the new element, so the answer is what the
    // document really holds even if creating or appending failed. The error codes from those steps
    // are not thrown.
    info.GetReturnValue().Set(toV8(info.GetIsolate(), document->body()));
}

// The assigned value is not looked at; setBody always receives null, and the code it sets decides
// whether script sees an exception.
void bodyAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    ExceptionCode code = 0;
    document->setBody(nullptr, code);
    throwIfDOMException(info.GetIsolate(), code);
}

void getElementByIdMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const InternedString id = V8Conversions::v8ValueToInternedString(isolate, args[0]);
    // Reported before the lookup, so ids that match nothing are recorded too.
    report("getElementById", {kova::StringToStdString(id.string())});
    Element* element = document->getElementById(id);
    // Second attempt: when the document's own lookup finds nothing, the search is repeated from
    // the body element.
    if (!element && document->body())
        element = document->body()->findElementById(id);
    info.GetReturnValue().Set(toV8(isolate, element));
}

// Throws the value undefined, so a script's catch clause receives undefined and not an Error
// object.
void throwingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    v8::Isolate* isolate = info.GetIsolate();
    isolate->ThrowException(v8::Undefined(isolate));
}

// The private key name must be unique to each method. If write and writeln shared one, whichever
// was read first would be answered for both.
void writeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerFunction(info, kova::guarded<&writeCallback>, "WebCore::V8Document::write");
}

void writelnAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerFunction(info, kova::guarded<&writelnCallback>, "WebCore::V8Document::writeln");
}

void writeCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    WrittenText written;
    if (!convertWrittenText(info, written))
        return;
    // The limit is compared as an unsigned 32-bit number, so a setting of -1 would act as
    // 4294967295. With a limit of 1000, a text of 999 units is written, while one of 1000 is only
    // reported with its size.
    const uint64_t limit = static_cast<uint32_t>(kova::maxDocumentWriteSize());
    if (written.length >= limit) {
        report("write", {"BigContentSize", "size=" + std::to_string(written.length)});
        return;
    }
    // Joining waits until the size has passed, so an oversized text is never copied into one
    // string.
    const String text = written.joined();
    report("write", {kova::StringToStdString(text)});
    if (Document* document = callingDocument())
        document->write(text);
}

// The report carries the joined text exactly as passed to the document's writeln; nothing is
// appended here.
void writelnCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    WrittenText written;
    if (!convertWrittenText(info, written))
        return;
    const String text = written.joined();
    report("writeln", {kova::StringToStdString(text)});
    if (Document* document = callingDocument())
        document->writeln(text);
}

// One body of the summed length, each part copied once; a sum beyond what a string body holds
// gives the empty text, as appending would.
String WrittenText::joined() const {
    // A single part is returned as it is, without copying. A null one is excluded so that it falls
    // through to the non-null empty string below.
    if (parts.size() == 1 && !parts[0].isNull())
        return parts[0];
    if (!length || length > StringData::kMaxLength)
        return String("");
    // The body starts uninitialized and `characters` moves along as parts are copied: "ab" and "c"
    // allocate three units, written at positions 0 and 2. `length` must equal the sum of the part
    // lengths, or the copy would overrun the body or leave units unset.
    Utf16Unit* characters = nullptr;
    String text = String::adoptBody(StringData::createUninitialized(length, characters));
    for (const String& part : parts) {
        std::copy_n(part.characters(), part.length(), characters);
        characters += part.length();
    }
    return text;
}

// Collects the arguments in call order, keeping the length in step with the parts. A false result
// means execution is being stopped; `written` may then be partly filled, and the caller must
// neither report nor write it.
bool convertWrittenText(const v8::FunctionCallbackInfo<v8::Value>& info, WrittenText& written) {
    v8::Isolate* isolate = info.GetIsolate();
    for (int i = 0; i < info.Length(); ++i) {
        // Converting an object can run its toString, so a stop request is checked before every
        // argument.
        if (kova::terminationRequested(isolate))
            return false;
        written.parts.push_back(V8Conversions::toWebCoreString(isolate, info[i]));
        written.length += written.parts.back().length();
    }
    // Catches a termination that arrived during the last conversion, after the loop's final check.
    return !isolate->IsExecutionTerminating();
}

// The arguments are taken by value because the host call wants a pointer to a vector, and callers
// pass temporary lists.
void report(const char* name, std::vector<std::string> args) {
    kova::HostEvents::reportBehavior(name, "document", &args);
}

}  // namespace V8DocumentCustom
}  // namespace WebCore

namespace WebCore {
namespace V8DocumentCustom {

void answerNode(const v8::PropertyCallbackInfo<v8::Value>& info, Node* node) {
    info.GetReturnValue().Set(toV8(info.GetIsolate(), node));
}

// Taking the counted pointer by value keeps a freshly made collection alive until it has been
// wrapped.
void answerCollection(const v8::PropertyCallbackInfo<v8::Value>& info, CountedPtr<HTMLCollection> collection) {
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::HTMLCollection, collection.get()));
}

// The form matters only for a null string: TextForm::null answers null for it, and the other
// branch answers an empty string.
void answerText(const v8::PropertyCallbackInfo<v8::Value>& info, const String& text, TextForm form) {
    v8::Isolate* isolate = info.GetIsolate();
    if (form == TextForm::null)
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(isolate, text));
    else
        info.GetReturnValue().Set(V8Conversions::toV8StringResult(isolate, text, NullStringAs::emptyString));
}

// The value is converted only after the holder proves to be a document, so a wrong holder triggers
// no script conversion. `set` is a plain function pointer, so a lambda passed here cannot capture
// anything.
void setNullCheckedText(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value,
                        void (*set)(Document&, const String&)) {
    if (Document* document = holderDocument(info.Holder()))
        set(*document, V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value));
}

void implementationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Local<v8::Object> holder = info.Holder();
    // The field count is checked because reading an internal field beyond the wrapper's count is a
    // fatal error in V8.
    if (!holderDocument(holder) || holder->InternalFieldCount() <= kImplementationField)
        return;
    v8::Local<v8::Value> cached = holder->GetInternalField(kImplementationField);
    // An undefined field means nothing has been stored yet. The first read stores null, and later
    // reads answer whatever the field holds.
    if (cached->IsUndefined()) {
        cached = v8::Null(info.GetIsolate());
        holder->SetInternalField(kImplementationField, cached);
    }
    info.GetReturnValue().Set(cached);
}

void locationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    // Location is reached through document, frame and window, and a gap at any step answers null.
    // A holder that is not a document differs: it answers undefined.
    PageFrame* frame = V8Proxy::frameOfDocument(document);
    DOMWindow* window = frame ? frame->domWindow() : nullptr;
    FrameBoundObject* location = window ? window->location() : nullptr;
    if (!location) {
        info.GetReturnValue().SetNull();
        return;
    }
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::Location, location));
}

void styleSheetsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    // Runs on every read and before styleSheets() is called, so the list that gets wrapped is the
    // one left after this call.
    document->styleSheetsChanged();
    info.GetReturnValue().Set(
        V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::StyleSheetList, document->styleSheets()));
}

void charsetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    const String encoding = document->inputEncoding();
    // A null encoding leaves the return value unset, so script sees undefined here and not null.
    if (!encoding.isNull())
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), encoding));
}

void titleAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (Document* document = holderDocument(info.Holder()))
        document->setTitle(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value), nullptr);
}

// The temporary counted pointer lasts to the end of the full expression, which covers the wrapping
// inside answerMade. The text node and comment methods below rely on the same lifetime.
void createDocumentFragmentMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (Document* document = holderDocument(info.Holder()))
        answerMade(info, document->createDocumentFragment().get());
}

void createTextNodeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (Document* document = holderDocument(info.Holder()))
        answerMade(info, document->createTextNode(plainText(info, args, 0)).get());
}

void createCommentMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (Document* document = holderDocument(info.Holder()))
        answerMade(info, document->createComment(plainText(info, args, 0)).get());
}

// The text is converted inside the lambda, which answerMadeWithCode calls only after the holder
// check. The lambda captures by reference, which is fine because it is called before this method
// returns.
void createCDATASectionMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    answerMadeWithCode(info, [&](Document& document, ExceptionCode& code) {
        return document.createCDATASection(plainText(info, args, 0), code);
    });
}

void createAttributeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    answerMadeWithCode(info, [&](Document& document, ExceptionCode& code) {
        return document.createAttribute(plainText(info, args, 0), code);
    });
}

void createEntityReferenceMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    answerMadeWithCode(info, [&](Document& document, ExceptionCode& code) {
        return document.createEntityReference(plainText(info, args, 0), code);
    });
}

// Namespace and qualified name both go through the null-checked conversion, unlike the plain one
// used for the methods without a namespace.
void createElementNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    answerMadeWithCode(info, [&](Document& document, ExceptionCode& code) {
        return document.createElementNS(nullCheckedText(info, args, 0), nullCheckedText(info, args, 1), code);
    });
}

void createAttributeNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    answerMadeWithCode(info, [&](Document& document, ExceptionCode& code) {
        return document.createAttributeNS(nullCheckedText(info, args, 0), nullCheckedText(info, args, 1), code);
    });
}

void adoptNodeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    // The source stays null when the argument is not an object or carries no native node. It is
    // still passed to adoptNode, whose code decides whether the call throws.
    Node* source = nullptr;
    if (args[0]->IsObject())
        source = nativeOfHolder<Node>(args[0].As<v8::Object>(), WrapperTypes::Node);
    ExceptionCode code = 0;
    CountedPtr<Node> adopted = document->adoptNode(CountedPtr<Node>(source), code);
    answerMade(info, adopted.get(), code);
}

void getElementsByTagNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (Document* document = holderDocument(info.Holder()))
        answerList(info, document->getElementsByTagName(plainText(info, args, 0)).get());
}

void getElementsByTagNameNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    // The local name is converted before the namespace. Both conversions can run script, so
    // swapping them would be visible to a page.
    const InternedString localName = V8Conversions::v8ValueToInternedString(info.GetIsolate(), args[1]);
    answerList(info, document->getElementsByTagNameNS(nullCheckedText(info, args, 0), localName.string()).get());
}

void getElementsByNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (Document* document = holderDocument(info.Holder()))
        answerList(info, document->getElementsByName(plainText(info, args, 0)).get());
}

void getElementsByClassNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (Document* document = holderDocument(info.Holder()))
        answerList(info, document->getElementsByClassName(plainText(info, args, 0)).get());
}

void querySelectorAllMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Document* document = holderDocument(info.Holder());
    if (!document)
        return;
    ExceptionCode code = 0;
    CountedPtr<NodeList> list = document->querySelectorAll(plainText(info, args, 0), code);
    // The list is wrapped only when the selector call set no throwing code. The local counted
    // pointer keeps it alive while answerList runs.
    if (!throwIfDOMException(info.GetIsolate(), code))
        answerList(info, list.get());
}

}  // namespace V8DocumentCustom
}  // namespace WebCore
