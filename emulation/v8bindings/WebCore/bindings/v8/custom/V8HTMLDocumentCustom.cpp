/*
 * Carries out script calls and property reads on an HTML document by recovering the native
 * document from the wrapper and changing nothing when there is none. Text to write is converted,
 * reported and then handed to the document. A value that a script assigns to "all" lives in the
 * wrapper's internal fields, so the setter, the deleter and the named getter have to agree on what
 * those fields mean.
 */
#include "WebCore/bindings/v8/custom/V8HTMLDocumentCustom.h"

#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"
#include "dom/HTMLCollection.h"
#include "engine/engine_runtime.h"
#include "events/text_conversions.h"
#include "html/HTMLDocument.h"

namespace WebCore {
namespace V8HTMLDocument {

namespace {

// While both fields hold the same value, "all" is not shadowed. The marker is not written here, so
// it stays the reference to compare against and to restore from.
constexpr int kAllMarkerField = 4;
constexpr int kAllShadowField = 5;

// Documents that call themselves HTML documents are wrapped as such; only real ones have the members.
HTMLDocument* holderHTMLDocument(v8::Local<v8::Object> holder) {
    return dynamic_cast<HTMLDocument*>(V8DocumentCustom::holderDocument(holder));
}

// Field 5 exists from 6 internal fields on. V8 treats an access past the count as a fatal error,
// so the code asks this before touching either field.
bool hasAllFields(v8::Local<v8::Object> holder) { return holder->InternalFieldCount() > kAllShadowField; }

// The report comes before the frame check, so text is reported even when the calling context has
// no frame and nothing is written. A failed conversion stops both.
void writeInto(const v8::FunctionCallbackInfo<v8::Value>& info, const char* name, bool newline) {
    HTMLDocument* document = holderHTMLDocument(info.Holder());
    if (!document)
        return;
    V8DocumentCustom::WrittenText written;
    if (!V8DocumentCustom::convertWrittenText(info, written))
        return;
    const String text = written.joined();
    V8DocumentCustom::report(name, {kova::StringToStdString(text)});
    if (!V8Proxy::retrievePageFrameForCallingContext())
        return;
    if (newline)
        document->writeln(text);
    else
        document->write(text);
}

}  // namespace

void writeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) { writeInto(info, "write", false); }

void writelnMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    writeInto(info, "writeln", true);
}

void openMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    HTMLDocument* document = holderHTMLDocument(info.Holder());
    if (!document)
        return;
    PageFrame* frame = V8Proxy::frameOfDocument(document);
    // open("text/html", "replace") has 2 arguments and answers the document; open(url, name,
    // features) has 3 and goes on to the window's open, provided the document has a frame.
    if (info.Length() <= 2 || !frame) {
        info.GetReturnValue().Set(info.Holder());
        return;
    }
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = V8Proxy::contextForFrame(frame);
    if (context.IsEmpty())
        return;
    v8::Local<v8::Object> global = context->Global();
    v8::Local<v8::Value> open;
    // The function is looked up at call time, so a script's own replacement of open is the one
    // called. If a getter throws here, the exception stays pending for the caller.
    if (!global->Get(context, v8::String::NewFromUtf8Literal(isolate, "open")).ToLocal(&open))
        return;
    if (!open->IsFunction()) {
        V8Proxy::throwError(3, "open is not a function");
        return;
    }
    std::vector<v8::Local<v8::Value>> argv;
    for (int i = 0; i < info.Length(); ++i)
        argv.push_back(info[i]);
    v8::Local<v8::Value> result;
    const bool called = open.As<v8::Function>()->Call(context, global, info.Length(), argv.data()).ToLocal(&result);
    // Checked before the result is used, because the engine may have died while the called
    // function ran.
    if (kova::EngineRuntime::isDead())
        V8Proxy::crashOnFatalError();
    // When the call throws, there is no result to set and the exception carries on to the calling
    // script.
    if (called)
        info.GetReturnValue().Set(result);
}

void closeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    if (HTMLDocument* document = holderHTMLDocument(info.Holder()))
        document->close();
    info.GetReturnValue().SetUndefined();
}

// Does not look at the shadow value; the named getter answers that one.
void allAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (HTMLDocument* document = holderHTMLDocument(info.Holder()))
        V8DocumentCustom::answerCollection(info, document->all());
}

void allAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    v8::Local<v8::Object> holder = info.Holder();
    if (holderHTMLDocument(holder) && hasAllFields(holder))
        holder->SetInternalField(kAllShadowField, value);
}

void activeElementAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (HTMLDocument* document = holderHTMLDocument(info.Holder()))
        V8DocumentCustom::answerNode(info, document->activeElement());
}

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Local<v8::Object> holder = info.Holder();
    HTMLDocument* document = holderHTMLDocument(holder);
    if (!document || !name->IsString())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const InternedString key = V8Conversions::v8StringToInternedString(isolate, name.As<v8::String>());
    // Differing fields mean a script assigned "all". This test comes before the item counts, so
    // the assigned value also wins over elements named "all".
    if (key == "all" && hasAllFields(holder)) {
        v8::Local<v8::Value> shadow = holder->GetInternalField(kAllShadowField);
        if (!holder->GetInternalField(kAllMarkerField)->StrictEquals(shadow)) {
            info.GetReturnValue().Set(shadow);
            return;
        }
    }
    // Returning without a value lets V8 go on with the ordinary lookup. Asking the counts first
    // avoids building a collection for names the document does not know.
    if (!document->itemNameCount(key) && !document->itemIdCount(key))
        return;
    CountedPtr<HTMLCollection> items = document->documentNamedItems(key.string());
    // An empty collection sets no value either, so the ordinary lookup goes on in that case too.
    const unsigned length = items->length();
    if (length == 1)
        info.GetReturnValue().Set(toV8(isolate, items->firstItem()));
    else if (length > 1)
        info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, items.get()));
}

void namedPropertyDeleter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Boolean>& info) {
    v8::Local<v8::Object> holder = info.Holder();
    if (!name->IsString() || !holderHTMLDocument(holder) || !hasAllFields(holder))
        return;
    const InternedString key = V8Conversions::v8StringToInternedString(info.GetIsolate(), name.As<v8::String>());
    if (key != "all")
        return;
    // Makes the two fields equal again: after document.all = 5 and delete document.all, a read no
    // longer finds the 5. Answering true marks the deletion as handled, so V8 does not go on to
    // delete the property itself.
    holder->SetInternalField(kAllShadowField, holder->GetInternalField(kAllMarkerField));
    info.GetReturnValue().Set(true);
}

}  // namespace V8HTMLDocument
}  // namespace WebCore
