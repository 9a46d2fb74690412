// The hand-written callbacks of the document: the createElement and getElementById hooks, the
// write and writeln accessors and their calls, the event-handler attributes, and the row shapes
// (node, text, collection, node list) the document's rows are made of.
#pragma once

#include <v8.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "platform/CountedPtr.h"
#include "platform/String.h"

class Document;
class HTMLCollection;
class Node;

namespace WebCore {
namespace V8DocumentCustom {

// The holder's document; null when the holder is no document wrapper with a native.
Document* holderDocument(v8::Local<v8::Object> holder);

// Reports ("createElement", "document", [name]) for the kinds that load or run content, before
// the element is made from the lower-cased name.
void createElementMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// Reports every lookup; a miss in the id map falls back to a walk under the body.
void getElementByIdMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);

// Present only so that scripts find them: every call throws undefined.
void throwingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);

// Each read of one wrapper answers the same function, made on the first; the calls report, then
// write into the calling frame's document.
void writeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void writelnAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void writeCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
void writelnCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

// The text of a writing call: each argument by the plain conversion (a throwing one gives the
// empty string), with the total length summed before anything is joined; joining copies each
// part once.
struct WrittenText {
    std::vector<String> parts;
    uint64_t length = 0;
    String joined() const;
};
// False when execution is being terminated or a termination was asked for (the conversion stops
// at its next argument): then nothing is reported or written.
bool convertWrittenText(const v8::FunctionCallbackInfo<v8::Value>& info, WrittenText& written);
// A behaviour report on the object "document".
void report(const char* name, std::vector<std::string> args);

// An HTML document with a root but no body gets a new body appended to the root.
void bodyAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// The document refuses every body: the script receives a thrown undefined.
void bodyAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
// Null, stored in field 3 on the first read; later reads answer what field 3 holds.
void implementationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// The document's own frame's Location (kept alive by the window wrapper), or null.
void locationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// The style sheets parsed again from the style elements, as the document's StyleSheetList.
void styleSheetsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
// The encoding name, undefined without one.
void charsetAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
void titleAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);

void createDocumentFragmentMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&);
void createTextNodeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createCommentMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createCDATASectionMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createAttributeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createEntityReferenceMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createElementNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void createAttributeNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
// A non-node source reaches the document as none: code 9, a thrown undefined.
void adoptNodeMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void getElementsByTagNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void getElementsByTagNameNSMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void getElementsByNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void getElementsByClassNameMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
void querySelectorAllMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);

// Row shapes over the holder's document.
void answerNode(const v8::PropertyCallbackInfo<v8::Value>& info, Node* node);
void answerCollection(const v8::PropertyCallbackInfo<v8::Value>& info, CountedPtr<HTMLCollection> collection);
enum class TextForm { emptyString, null };
void answerText(const v8::PropertyCallbackInfo<v8::Value>& info, const String& text, TextForm form);

template <Node* (*Take)(const Document&)>
void nodeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (Document* document = holderDocument(info.Holder()))
        answerNode(info, Take(*document));
}

template <String (*Take)(const Document&), TextForm Form>
void textAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (Document* document = holderDocument(info.Holder()))
        answerText(info, Take(*document), Form);
}

template <CountedPtr<HTMLCollection> (Document::*Take)()>
void collectionAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (Document* document = holderDocument(info.Holder()))
        answerCollection(info, (document->*Take)());
}

// Sets the value converted with the null check (script null gives the null String).
void setNullCheckedText(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value,
                        void (*set)(Document&, const String&));

template <void (*Set)(Document&, const String&)>
void textAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    setNullCheckedText(info, value, Set);
}

}  // namespace V8DocumentCustom
}  // namespace WebCore
