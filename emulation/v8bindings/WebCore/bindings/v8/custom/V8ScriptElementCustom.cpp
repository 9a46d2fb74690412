/*
 * Gives script access to a script element's text and source, and lets an xml element answer
 * record-set style use with itself. Accessors reach their native element through the holder and
 * convert written values with the null check. Some of them also pass what the script did to the
 * host's behaviour report, as an action name, an object name and one argument. Apart from the
 * constructor, the xml callbacks change nothing on the element.
 */
#include "WebCore/bindings/v8/custom/V8ScriptElementCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/DetachedElementConstructor.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "html/HTMLElementClasses.h"
#include "html/HTMLScriptElement.h"

namespace WebCore {

namespace {

String nullChecked(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value) {
    return V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value);
}

// The argument list is a local passed by address, so it is valid only until reportBehavior
// returns.
void reportOne(const char* name, const char* objectName, std::string argument) {
    std::vector<std::string> args = {std::move(argument)};
    kova::HostEvents::reportBehavior(name, objectName, &args);
}

}  // namespace

namespace V8HTMLScriptElement {

void textAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<HTMLScriptElement>(info, [&](HTMLScriptElement* script) { setStringResult(info, script->text(), NullStringAs::emptyString); });
}

void textAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<HTMLScriptElement>(info, [&](HTMLScriptElement* script) {
        // Converted once and used for both calls below, so an object's toString runs a single time
        // and the element's text and the kept copy agree.
        const String text = nullChecked(info, value);
        script->setText(text);
        script->keepScriptText(text);
    });
}

void srcAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<HTMLScriptElement>(info, [&](HTMLScriptElement* script) { setStringResult(info, script->src().string(), NullStringAs::emptyString); });
}

void srcAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<HTMLScriptElement>(info, [&](HTMLScriptElement* script) {
        const String source = nullChecked(info, value);
        // An empty source is not reported but is still set, so a script can clear the attribute
        // without a report.
        if (!source.isEmpty())
            reportOne("setattribute", "document.script", kova::StringToStdString(source));
        script->setSrc(source);
    });
}

}  // namespace V8HTMLScriptElement

namespace V8HTMLXMLElement {

void constructorCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
    // The lambda is the only part particular to this element: it receives the document and hands
    // over the new element in a counted pointer to the base class.
    constructDetachedElement(info, "HTMLXMLElement", [](Document* document) {
        return CountedPtr<HTMLElement>(new HTMLXMLElement(HTMLNames::imgTag(), document));
    });
}

void recordsetAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNodeOfHolder<HTMLXMLElement>(info, [&](HTMLXMLElement* element) {
        // The argument is the property name the script used, so one getter serves several
        // properties. As the answer is the element again, a chain such as xml.recordset.Fields
        // comes back here and makes two reports, "recordset" and then "Fields".
        reportOne("recordset", "htmlxmlelement", kova::V8ValueToStdString(info.GetIsolate(), name));
        info.GetReturnValue().Set(toV8(info.GetIsolate(), element));
    });
}

void cacheSizeAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    withNodeOfHolder<HTMLXMLElement>(info, [&](HTMLXMLElement*) {
        const String size = nullChecked(info, value);
        if (!size.isEmpty())
            reportOne("CacheSize", "htmlxmlelement", kova::StringToStdString(size));
    });
}

// The arguments are ignored: item(0) and item(5) both answer the element itself, so calls can be
// chained on it.
void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    withNodeOfHolder<HTMLXMLElement>(info, [&](HTMLXMLElement* element) { info.GetReturnValue().Set(toV8(info.GetIsolate(), element)); });
}

}  // namespace V8HTMLXMLElement

}  // namespace WebCore
