// The row shapes of the CSS object model's interfaces. A CSS native is kept under its base pointer
// type (rules under 81, sheets under 111, values under 86) and its kind is tested on every read,
// so a holder of the wrong kind, or without a native, answers undefined.
//   cssStringGetter<T, Get, form>     a String, null answered as null or as ""
//   cssPlainGetter<T, Get, As>        an integer (or, with As = bool, a boolean)
//   cssWrapperGetter<T, Get, Convert> an object's wrapper, null for none
//   cssStoredStringSetter<T, Set>     the value with null check, stored
//   cssCodeStringSetter<T, Set>       the same through an operation that sets a DOM exception code
//   cssBooleanSetter<T, Set>          the value's boolean conversion, stored
//   cssMethod<T, Call, Result, Args...>  arguments converted in order, the call (with a DOM
//                                     exception code when it takes one), the result answered
//   cssItemGetter / cssStringItemGetter  a list's items by index (the indices come from
//                                     collectionIndexedPropertyEnumerator)
// `Get` and `Call` are member pointers or free functions taking the native first.
#pragma once

#include <v8.h>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/CSSObjectWrapping.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "css/CSSCharsetRule.h"
#include "css/CSSFontFaceRule.h"
#include "css/CSSImportRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSRuleList.h"
#include "css/CSSStyleDeclaration.h"
#include "css/CSSStyleRule.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValueList.h"
#include "css/CSSVariablesDeclaration.h"
#include "css/MediaList.h"
#include "css/StyleSheetList.h"
#include "dom/ExceptionCode.h"
#include "platform/CountedPtr.h"

namespace WebCore {

// How the holder keeps a native of class T: the class stored, its pointer type and the kind test.
template <typename Stored, WrapperType Pointer>
struct CSSKeptAs {
    using StoredType = Stored;
    static constexpr WrapperType pointerType = Pointer;
    static bool isKind(const Stored&) { return true; }
};
template <typename T>
struct CSSHolderKind;
template <> struct CSSHolderKind<CSSRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {};
template <> struct CSSHolderKind<CSSCharsetRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {
    static bool isKind(const CSSRule& rule) { return rule.isCharsetRule(); }
};
template <> struct CSSHolderKind<CSSFontFaceRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {
    static bool isKind(const CSSRule& rule) { return rule.isFontFaceRule(); }
};
template <> struct CSSHolderKind<CSSImportRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {
    static bool isKind(const CSSRule& rule) { return rule.isImportRule(); }
};
template <> struct CSSHolderKind<CSSMediaRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {
    static bool isKind(const CSSRule& rule) { return rule.isMediaRule(); }
};
// Page rules are style rules of their own interface.
template <> struct CSSHolderKind<CSSStyleRule> : CSSKeptAs<CSSRule, WrapperTypes::CSSRule> {
    static bool isKind(const CSSRule& rule) { return rule.isStyleRule(); }
};
template <> struct CSSHolderKind<CSSRuleList> : CSSKeptAs<CSSRuleList, WrapperTypes::CSSRuleList> {};
template <> struct CSSHolderKind<StyleSheet> : CSSKeptAs<StyleSheet, WrapperTypes::StyleSheet> {};
template <> struct CSSHolderKind<CSSStyleSheet> : CSSKeptAs<StyleSheet, WrapperTypes::StyleSheet> {
    static bool isKind(const StyleSheet& sheet) { return sheet.isCSSStyleSheet(); }
};
template <> struct CSSHolderKind<StyleSheetList> : CSSKeptAs<StyleSheetList, WrapperTypes::StyleSheetList> {};
template <> struct CSSHolderKind<MediaList> : CSSKeptAs<MediaList, WrapperTypes::MediaList> {};
template <> struct CSSHolderKind<CSSStyleDeclaration>
    : CSSKeptAs<CSSStyleDeclaration, WrapperTypes::CSSStyleDeclaration> {};
template <> struct CSSHolderKind<CSSValue> : CSSKeptAs<CSSValue, WrapperTypes::CSSValue> {};
template <> struct CSSHolderKind<CSSValueList> : CSSKeptAs<CSSValue, WrapperTypes::CSSValue> {
    static bool isKind(const CSSValue& value) { return value.isValueList(); }
};
template <> struct CSSHolderKind<CSSVariablesDeclaration>
    : CSSKeptAs<CSSVariablesDeclaration, WrapperTypes::CSSVariablesDeclaration> {};

template <typename T>
T* cssNativeOfHolder(v8::Local<v8::Object> holder) {
    using Kind = CSSHolderKind<T>;
    auto* stored = nativeOfHolder<typename Kind::StoredType>(holder, Kind::pointerType);
    return stored && Kind::isKind(*stored) ? static_cast<T*>(stored) : nullptr;
}

namespace cssadapters {
template <typename T>
T* rawPointer(T* pointer) { return pointer; }
template <typename T>
T* rawPointer(const CountedPtr<T>& pointer) { return pointer.get(); }

inline void answerString(v8::ReturnValue<v8::Value> result, v8::Isolate* isolate, const String& text, NullStringAs form) {
    result.Set(V8Conversions::toV8StringResult(isolate, text, form));
}
}  // namespace cssadapters

template <typename T, auto Get, NullStringAs Form>
void cssStringGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (T* native = cssNativeOfHolder<T>(info.Holder()))
        cssadapters::answerString(info.GetReturnValue(), info.GetIsolate(), String(std::invoke(Get, *native)), Form);
}

template <typename T, auto Get, typename As = uint32_t>
void cssPlainGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (T* native = cssNativeOfHolder<T>(info.Holder()))
        info.GetReturnValue().Set(static_cast<As>(std::invoke(Get, *native)));
}

template <typename T, auto Get, auto Convert>
void cssWrapperGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    T* native = cssNativeOfHolder<T>(info.Holder());
    if (!native)
        return;
    auto&& object = std::invoke(Get, *native);
    info.GetReturnValue().Set(Convert(info.GetIsolate(), cssadapters::rawPointer(object)));
}

template <typename T, auto Set>
void cssStoredStringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (T* native = cssNativeOfHolder<T>(info.Holder()))
        std::invoke(Set, *native, V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value));
}

template <typename T, auto Set>
void cssCodeStringSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    T* native = cssNativeOfHolder<T>(info.Holder());
    if (!native)
        return;
    ExceptionCode code = 0;
    std::invoke(Set, *native, V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value), code);
    throwIfDOMException(info.GetIsolate(), code);
}

template <typename T, auto Set>
void cssBooleanSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (T* native = cssNativeOfHolder<T>(info.Holder()))
        std::invoke(Set, *native, value->BooleanValue(info.GetIsolate()));
}

// Argument conversions of cssMethod.
struct StringArgument {
    static String from(v8::Isolate* isolate, v8::Local<v8::Value> value) { return V8Conversions::toWebCoreString(isolate, value); }
};
struct NullCheckedStringArgument {
    static String from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        return V8Conversions::toWebCoreStringWithNullCheck(isolate, value);
    }
};
// The int32 conversion taken as the unsigned index the CSS operations expect (-1 is past any end).
struct IndexArgument {
    static unsigned from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        bool ok = true;
        return static_cast<unsigned>(V8Conversions::toInt32(isolate, value, ok));
    }
};

// Result forms of cssMethod.
template <NullStringAs Form>
struct StringResult {
    static void answer(const v8::FunctionCallbackInfo<v8::Value>& info, const String& text) {
        cssadapters::answerString(info.GetReturnValue(), info.GetIsolate(), text, Form);
    }
};
struct IntegerResult {
    static void answer(const v8::FunctionCallbackInfo<v8::Value>& info, int value) { info.GetReturnValue().Set(value); }
    static void answer(const v8::FunctionCallbackInfo<v8::Value>& info, unsigned value) { info.GetReturnValue().Set(value); }
};
struct BooleanResult {
    static void answer(const v8::FunctionCallbackInfo<v8::Value>& info, bool value) { info.GetReturnValue().Set(value); }
};
struct UndefinedResult {
    static void answer(const v8::FunctionCallbackInfo<v8::Value>&) {}
};
template <auto Convert>
struct WrapperResult {
    template <typename P>
    static void answer(const v8::FunctionCallbackInfo<v8::Value>& info, const P& object) {
        info.GetReturnValue().Set(Convert(info.GetIsolate(), cssadapters::rawPointer(object)));
    }
};

namespace cssadapters {
// A positive code throws undefined and a negative one answers undefined; only 0 gives the result.
template <typename Result, typename Invoke>
void answerCall(const v8::FunctionCallbackInfo<v8::Value>& info, Invoke&& invoke, const ExceptionCode& code) {
    if constexpr (std::is_void_v<decltype(invoke())>) {
        invoke();
        if (!code)
            Result::answer(info);
    } else {
        auto result = invoke();
        if (!code)
            Result::answer(info, result);
    }
    throwIfDOMException(info.GetIsolate(), code);
}

template <typename T, auto Call, typename Result, typename... Args, size_t... I>
void callWithArguments(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, T& native,
                       std::index_sequence<I...>) {
    v8::Isolate* isolate = info.GetIsolate();
    // Braced initialisation converts the arguments left to right.
    std::tuple<decltype(Args::from(isolate, args[0]))...> converted{Args::from(isolate, args[static_cast<int>(I)])...};
    ExceptionCode code = 0;
    if constexpr (std::is_invocable_v<decltype(Call), T&, decltype(Args::from(isolate, args[0]))&..., ExceptionCode&>)
        answerCall<Result>(info, [&]() -> decltype(auto) { return std::invoke(Call, native, std::get<I>(converted)..., code); }, code);
    else
        answerCall<Result>(info, [&]() -> decltype(auto) { return std::invoke(Call, native, std::get<I>(converted)...); }, code);
}
}  // namespace cssadapters

template <typename T, auto Call, typename Result, typename... Args>
void cssMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (T* native = cssNativeOfHolder<T>(info.Holder()))
        cssadapters::callWithArguments<T, Call, Result, Args...>(info, args, *native, std::index_sequence_for<Args...>{});
}

template <typename List, auto Convert>
void cssItemGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    List* list = cssNativeOfHolder<List>(info.Holder());
    auto* item = list ? list->item(index) : nullptr;
    if (item)
        info.GetReturnValue().Set(Convert(info.GetIsolate(), item));
}

template <typename List>
void cssStringItemGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (List* list = cssNativeOfHolder<List>(info.Holder()))
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), list->item(index)));
}

}  // namespace WebCore
