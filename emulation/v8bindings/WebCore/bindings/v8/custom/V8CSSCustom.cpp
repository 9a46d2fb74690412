/*
 * Answers style rule reads, named property access on style declarations, and addRule. The two rule
 * getters also send what was read to the host's behavior reports. Named access first resolves the
 * script name to a CSS property through namedAccessTarget; when that gives null, the callback
 * returns without setting a result and the engine carries on with its ordinary lookup or store.
 * Names with a pixel or pos prefix trade in plain numbers, so the getter strips the unit and the
 * setter adds it.
 */
#include "WebCore/bindings/v8/custom/V8CSSCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/CSSBindingAdapters.h"
#include "WebCore/bindings/v8/CSSPropertyNameConversion.h"
#include "WebCore/bindings/v8/NumberRules.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSPrimitiveValue.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {

namespace {

void reportStyleRule(const char* name, std::vector<std::string> args) {
    kova::HostEvents::reportBehavior(name, "CSSStyleRule", &args);
}

// The declaration and the property a named access is about, or null when it is not handled.
CSSStyleDeclaration* namedAccessTarget(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info,
                                       std::optional<CSSPropertyInfo>& property) {
    // Symbols are names too, but cannot be CSS properties, so they are left to the engine.
    if (!name->IsString())
        return nullptr;
    CSSStyleDeclaration* declaration = cssNativeOfHolder<CSSStyleDeclaration>(info.Holder());
    if (!declaration)
        return nullptr;
    property = cssPropertyInfo(V8Conversions::toWebCoreString(info.GetIsolate(), name));
    // A caller that gets a non-null declaration may dereference the property without checking it,
    // because both are present or the answer is null.
    return property ? declaration : nullptr;
}

}  // namespace

namespace V8CSSStyleRule {

void selectorTextAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    CSSStyleRule* rule = cssNativeOfHolder<CSSStyleRule>(info.Holder());
    if (!rule)
        return;
    const String text = rule->selectorText();
    // An empty selector is not reported but is still answered below.
    if (!text.isEmpty())
        reportStyleRule("selectorText", {kova::StringToStdString(text)});
    info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), text));
}

void styleAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    CSSStyleRule* rule = cssNativeOfHolder<CSSStyleRule>(info.Holder());
    if (!rule)
        return;
    // The counted pointer keeps the declaration alive through the report and until it has been
    // wrapped.
    CountedPtr<CSSMutableStyleDeclaration> declaration = rule->declaration();
    reportStyleRule("style", {"get"});
    info.GetReturnValue().Set(wrapAs<WrapperTypes::CSSStyleDeclaration, CSSStyleDeclaration>(info.GetIsolate(), declaration.get()));
}

}  // namespace V8CSSStyleRule

namespace V8CSSStyleDeclaration {

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    // Real accessors win over CSS names. A lookup that fails counts as true, so the interceptor
    // also steps aside when an exception is pending.
    if (!name->IsString() || info.Holder()->HasRealNamedCallbackProperty(context, name.As<v8::String>()).FromMaybe(true))
        return;
    std::optional<CSSPropertyInfo> property;
    CSSStyleDeclaration* declaration = namedAccessTarget(name, info, property);
    if (!declaration)
        return;
    if (CountedPtr<CSSValue> value = declaration->getPropertyCSSValue(property->propertyID)) {
        // The type check makes the downcast valid. With the prefix, a value of 12px is answered as
        // the number 12 instead of the text "12px"; a value that is not primitive falls through to
        // its text.
        if (property->hadPixelOrPosPrefix && value->cssValueType() == CSSValue::CSS_PRIMITIVE_VALUE) {
            const double pixels = static_cast<CSSPrimitiveValue*>(value.get())->getDoubleValue(CSSPrimitiveValue::CSS_PX);
            info.GetReturnValue().Set(static_cast<double>(NumberRules::narrowToFloat(pixels)));
        } else {
            info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(isolate, value->cssText()));
        }
        return;
    }
    // Reached when the declaration has no value object for the property; a null text is answered
    // as an empty string, not as null.
    const String text = declaration->getPropertyValue(property->propertyID);
    info.GetReturnValue().Set(V8Conversions::toV8StringResult(isolate, text, NullStringAs::emptyString));
}

void namedPropertySetter(v8::Local<v8::Name> name, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info) {
    std::optional<CSSPropertyInfo> property;
    CSSStyleDeclaration* declaration = namedAccessTarget(name, info, property);
    if (!declaration)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    String text = V8Conversions::toWebCoreStringWithNullCheck(isolate, value);
    // The counterpart of the getter's pixel branch: assigning 12 stores "12px".
    if (property->hadPixelOrPosPrefix)
        text = text + "px";
    const ImportantSplit split = splitImportant(text);
    ExceptionCode code = 0;
    declaration->setProperty(property->propertyID, split.text, split.important, code);
    // Setting a result tells the engine that the write was handled, so it does not also create an
    // ordinary property on the wrapper. After a DOM exception the result stays unset.
    if (!throwIfDOMException(isolate, code))
        info.GetReturnValue().Set(value);
}

}  // namespace V8CSSStyleDeclaration

namespace V8CSSStyleSheet {

void addRuleCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // The third argument selects the native method as well as the conversions: two arguments reach
    // addRule, while three or more reach addRuleAt with args[2] as the index.
    if (args.length() >= 3)
        cssMethod<CSSStyleSheet, &CSSStyleSheet::addRuleAt, IntegerResult, StringArgument, StringArgument, IndexArgument>(info, args);
    else
        cssMethod<CSSStyleSheet, &CSSStyleSheet::addRule, IntegerResult, StringArgument, StringArgument>(info, args);
}

}  // namespace V8CSSStyleSheet

}  // namespace WebCore
