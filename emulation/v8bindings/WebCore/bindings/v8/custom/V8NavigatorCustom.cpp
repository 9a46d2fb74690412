/*
 * Answers the navigator's plug-in and MIME-type list attributes through one shared template, which
 * is told the wrapper type and the Navigator member to call, and handles the refresh call, which
 * answers undefined whatever its argument.
 */
#include "WebCore/bindings/v8/custom/V8NavigatorCustom.h"

#include "WebCore/bindings/v8/Navigator.h"

namespace WebCore {
namespace V8NavigatorCustom {

namespace {
template <typename List>
void answerList(const v8::PropertyCallbackInfo<v8::Value>& info, WrapperType listType, List* (Navigator::*list)()) {
    Navigator* navigator = nativeOfHolder<Navigator>(info.Holder(), WrapperTypes::Navigator);
    // Without a native Navigator the member pointer has nothing to be called on, so the return
    // value stays unset.
    if (!navigator)
        return;
    // The conversion can come back empty; the test below keeps an empty handle out of the return
    // value.
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertToV8Object(info.GetIsolate(), listType, (navigator->*list)());
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}
}  // namespace

void pluginsAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerList(info, WrapperTypes::PluginArray, &Navigator::plugins);
}

void mimeTypesAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerList(info, WrapperTypes::MimeTypeArray, &Navigator::mimeTypes);
}

void refreshMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    static_cast<void>(args[0]->BooleanValue(info.GetIsolate()));
    info.GetReturnValue().SetUndefined();
}

}  // namespace V8NavigatorCustom
}  // namespace WebCore
