/*
 * Answers script's reads, writes and calls on the window object. A callback usually starts from
 * the holder, resolves it to the native window and its frame, and leaves the result unset when
 * either is missing. Much of the work is observable rather than real: arguments are converted
 * because that can run script, and alert, open, location and the timers hand their text to the
 * host events. Listener calls share the frame proxy's listener list, so adding, removing and
 * attribute handlers find the same listener for one script object. The named lookup comes last,
 * after the window's own and inherited properties.
 */
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"

#include <string>
#include <utility>
#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/MethodAccessor.h"
#include "WebCore/bindings/v8/custom/WindowEventNames.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/HTMLCollection.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "platform/Base64.h"
#include "timers/script_executor.h"

namespace WebCore {

namespace {

constexpr const char* kLogFile = "V8DOMWindowCustom";

// One narrowed argument, to host event 0 with the object name "window".
void reportWindow(const char* name, std::string argument) {
    // The vector lives only for this call and is passed by address, so the receiver has to read it
    // before returning.
    std::vector<std::string> args;
    args.push_back(std::move(argument));
    kova::HostEvents::reportBehavior(name, "window", &args);
}

void reportWindow(const char* name, const String& argument) { reportWindow(name, kova::StringToStdString(argument)); }

DOMWindow* holderWindow(v8::Local<v8::Object> holder) { return windowOfObject(holder); }

// The holder's window when it has a frame (made sure to have its window), else null.
PageFrame* frameOfHolder(v8::Local<v8::Object> holder, DOMWindow** window = nullptr) {
    // The window is handed out even when the answer is null, so a caller may find a window that
    // has no frame. Use it as a framed window only after checking the returned frame.
    DOMWindow* found = holderWindow(holder);
    if (window)
        *window = found;
    if (!found || !found->frame())
        return nullptr;
    // Called for its effect alone. Callers such as ensureWindowCallback rely on nothing else from
    // this function.
    found->frame()->domWindow();
    return found->frame();
}

// Listener work needs the frame's document and proxy.
PageFrame* listenerFrame(v8::Local<v8::Object> holder, DOMWindow** window) {
    // Callers use frame->document() and frame->proxy() without further checks, so both tests must
    // stay here.
    PageFrame* frame = frameOfHolder(holder, window);
    return frame && frame->document() && frame->proxy() ? frame : nullptr;
}

// Presents a window and its frame to the timer executor. It holds plain pointers and owns neither,
// so it must not outlive the windowSetTimer call that builds it on the stack.
class FrameTimerPage final : public kova::TimerPage {
public:
    FrameTimerPage(DOMWindow* window, PageFrame* frame) : m_window(window), m_frame(frame) {}
    // Answers a reference to the window's own counter. A new page object is built for each timer
    // call, so a depth kept here would start afresh, while the window's counter is seen by a timer
    // set from inside another timer's code.
    int& timerNestingCount() override { return m_window->timerNestingDepth(); }
    void evaluate(const String& code) override {
        if (V8Proxy* proxy = m_frame->proxy())
            proxy->evaluate(ScriptSource{code, ParsedURL(), 1});
    }
    // This is the global of the context current at the time of the call, not one looked up through
    // m_frame.
    v8::Local<v8::Object> globalObject() override {
        return v8::Isolate::GetCurrent()->GetCurrentContext()->Global();
    }
    void crashOnFatalError() override { V8Proxy::crashOnFatalError(); }

private:
    DOMWindow* m_window;
    PageFrame* m_frame;
};

// Serves setTimeout and setInterval, which differ here only in the reported name. The code or
// function goes to the executor within the call and the delay is not passed on, so an interval is
// handed over once, like a timeout.
void windowSetTimer(const v8::FunctionCallbackInfo<v8::Value>& info, bool oneShot) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    PageFrame* frame = info.Length() ? frameOfHolder(info.Holder(), &window) : nullptr;
    if (!frame)
        return;
    // Converting the delay and running the timer can both execute script that drops other
    // references to the window. This reference keeps it alive for the page object, which holds
    // only a plain pointer.
    const CountedPtr<DOMWindow> protectWindow(window);
    // The number is discarded, but converting an object can call its valueOf, which script can
    // observe. It happens before the code or function is looked at.
    if (info.Length() > 1) {
        bool ok = false;
        V8Conversions::toInt32(isolate, info[1], ok);
    }
    FrameTimerPage page(window, frame);
    bool ran = false;
    if (info[0]->IsString()) {
        String code = V8Conversions::toWebCoreString(isolate, info[0]);
        // Empty code is neither reported nor executed, and the call then answers undefined instead
        // of 1.
        if (!code.isEmpty()) {
            reportWindow(oneShot ? "setTimeOut" : "setInterval", code);
            kova::ScriptExecutor::ExecuteTimeoutExpr(&page, code);
            ran = true;
        }
    } else if (info[0]->IsFunction()) {
        v8::Local<v8::Function> function = info[0].As<v8::Function>();
        std::vector<v8::Local<v8::Value>> extra;
        // Arguments after the delay belong to the function: setTimeout(f, 100, "a", "b") starts at
        // index 2 and passes two values, "a" and "b".
        for (int i = 2; i < info.Length(); ++i)
            extra.push_back(info[i]);
        v8::Local<v8::Value> name = function->GetName();
        // The report goes out before the function runs, so it precedes whatever the function
        // itself reports. Only the name is sent, and a name that is not a string is sent as a null
        // String.
        reportWindow(oneShot ? "setTimeOut2" : "setInterval2",
                     name->IsString() ? V8Conversions::toWebCoreString(isolate, name) : String());
        kova::ScriptExecutor::executeTimeoutFunction(&page, function, static_cast<int>(extra.size()), extra.data());
        ran = true;
    }
    // The answer is 1 for every timer that ran, so it does not tell timers apart. A first argument
    // that is neither string nor function leaves the result undefined.
    if (ran)
        info.GetReturnValue().Set(1);
}

// The value's text: its ToString, or the empty string when that throws. Empty only when the
// script is terminating.
v8::MaybeLocal<v8::String> base64TextOf(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value->IsString())
        return value.As<v8::String>();
    // Catches what a script's toString throws, so the failure becomes an empty text and does not
    // reach the caller of atob or btoa.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::String> text;
    if (value->ToString(isolate->GetCurrentContext()).ToLocal(&text))
        return text;
    // Termination must not be turned into an ordinary empty string. The empty handle tells
    // convertBase64 to stop at once.
    if (tryCatch.HasTerminated())
        return {};
    return v8::String::Empty(isolate);
}

constexpr int kRangeError = 0;
constexpr char kNoRoomMessage[] = "Invalid string length";

// The text's code units as bytes, copied in one pass; false when a unit is above 255 (undefined
// is thrown) or there is no room (a RangeError).
bool base64InputOf(v8::Isolate* isolate, v8::Local<v8::String> text, Vector<char>& input) {
    // The test looks at the characters, not at how the string is stored. A character of code 233
    // passes, while one of code 8364 makes the whole call throw before anything is copied.
    if (!text->ContainsOnlyOneByte()) {
        isolate->ThrowException(v8::Undefined(isolate));
        return false;
    }
    const int length = text->Length();
    // Reserving first turns a lack of memory into a script exception; the grow below then stays
    // within the reserved room.
    if (!input.tryReserveCapacity(length)) {
        V8Proxy::throwError(kRangeError, kNoRoomMessage);
        return false;
    }
    input.grow(length);
    // The buffer holds exactly length bytes, so the terminating null has to be suppressed or it
    // would be written one past the end.
    text->WriteOneByte(isolate, reinterpret_cast<uint8_t*>(input.data()), 0, length, v8::String::NO_NULL_TERMINATION);
    return true;
}

// The shared path of atob and btoa. The order of checks is visible to script: a missing argument
// throws before any conversion, and the size limit is tested before the characters are.
void convertBase64(const v8::FunctionCallbackInfo<v8::Value>& info, bool encode) {
    v8::Isolate* isolate = info.GetIsolate();
    if (!frameOfHolder(info.Holder()))
        return;
    if (!info.Length()) {
        V8Proxy::throwError(2, "Not enough arguments");
        return;
    }
    // Only null takes this shortcut. An explicit undefined goes on to be converted and is treated
    // as the text "undefined".
    if (info[0]->IsNull()) {
        info.GetReturnValue().SetEmptyString();
        return;
    }
    v8::Local<v8::String> text;
    if (!base64TextOf(isolate, info[0]).ToLocal(&text))
        return;
    // Room for the result up front: an encoding is 4 characters per 3 bytes, a decoding shorter
    // than its input. One too long for a string is refused before the input is read.
    const uint64_t outputLength = encode ? (static_cast<uint64_t>(text->Length()) + 2) / 3 * 4 : text->Length();
    // For 5 characters, encoding gives (5 + 2) / 3 * 4 = 8, the integer division rounding up to
    // whole groups. The sum is done in 64 bits so that a long text cannot overflow it before this
    // comparison.
    if (outputLength > static_cast<uint64_t>(v8::String::kMaxLength)) {
        V8Proxy::throwError(kRangeError, kNoRoomMessage);
        return;
    }
    Vector<char> input;
    if (!base64InputOf(isolate, text, input))
        return;
    Vector<char> output;
    if (!output.tryReserveCapacity(outputLength)) {
        V8Proxy::throwError(kRangeError, kNoRoomMessage);
        return;
    }
    if (encode) {
        base64Encode(input, output, false);
    } else if (!base64Decode(input.data(), static_cast<unsigned>(input.size()), output)) {
        V8Proxy::throwError(4, "Cannot decode base64");
        return;
    }
    v8::Local<v8::String> result;
    // Each byte becomes one character of the same code, 0 to 255. The explicit size keeps zero
    // bytes inside decoded data from ending the string early. If the string cannot be made, the
    // result stays unset.
    if (v8::String::NewFromOneByte(isolate, reinterpret_cast<const uint8_t*>(output.data()), v8::NewStringType::kNormal,
                                   static_cast<int>(output.size()))
            .ToLocal(&result))
        info.GetReturnValue().Set(result);
}

// A counted listener for the script object: the proxy's listener of that object, or a new one.
CountedPtr<V8EventListener> findOrCreateListener(PageFrame* frame, v8::Local<v8::Value> value, bool isAttribute) {
    // A value that is not an object gives null, which the callers take as nothing to register.
    if (!value->IsObject())
        return nullptr;
    V8ListenerList& list = frame->proxy()->listenerList();
    // The attribute flag is part of the lookup, so callers must pass the same flag when adding and
    // when finding. Reusing the found listener is what lets a later removal match the one that was
    // added.
    if (V8EventListener* found = list.find(value.As<v8::Object>(), isAttribute))
        return found;
    // adoptRef takes over the reference that comes with creation; wrapping the pointer the usual
    // way would add a second one and leak the listener.
    CountedPtr<V8EventListener> made = adoptRef(V8EventListener::create(frame, value.As<v8::Object>(), isAttribute));
    list.add(made.get());
    return made;
}

// A prefix test, not equality: "load" and "loadstart" both match, "unload" does not.
bool isLoadType(const String& type) { return type.startsWith(String("load")); }

// ForApi answers the same private symbol for the same name each time, so the getter and setter of
// event meet on one slot that script cannot reach by property name.
v8::Local<v8::Private> hiddenEvent(v8::Isolate* isolate) {
    return v8::Private::ForApi(isolate, v8::String::NewFromUtf8Literal(isolate, "event"));
}

// A symbol has no text here and gives a null String.
String nameText(v8::Isolate* isolate, v8::Local<v8::Name> name) {
    return name->IsString() ? V8Conversions::toWebCoreString(isolate, name) : String();
}

// Fetches a native object through the given window method and answers its wrapper. When the
// wrapper cannot be made the result stays undefined.
template <typename Member>
void answerMember(const v8::PropertyCallbackInfo<v8::Value>& info, WrapperType type, Member member) {
    DOMWindow* window = holderWindow(info.Holder());
    if (!window)
        return;
    v8::Local<v8::Value> wrapper = V8DOMWrapper::convertToV8Object(info.GetIsolate(), type, (window->*member)());
    if (!wrapper.IsEmpty())
        info.GetReturnValue().Set(wrapper);
}

void undefinedFunction(const v8::FunctionCallbackInfo<v8::Value>&) {}

// The message is neither delivered nor reported. It is converted because that may call a script's
// toString, and anything this throws is caught here.
void postMessageFunction(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    if (PageFrame* frame = V8Proxy::retrievePageFrameForCallingContext())
        frame->domWindow();
    if (info.Length()) {
        v8::TryCatch tryCatch(isolate);
        V8Conversions::toWebCoreString(isolate, info[0]);
    }
}

// Works on the receiver, not the holder, because its accessor accepts objects that are not
// windows. A window gives "[object DOMWindow]"; an array gives "[object Array]" from its
// constructor name. "Object" remains when that name cannot be read.
void toStringFunction(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    std::string className = "Object";
    if (info.This()->IsObject()) {
        if (!windowWrapperOfObject(info.This()).IsEmpty()) {
            className = "DOMWindow";
        } else {
            v8::String::Utf8Value name(isolate, info.This()->GetConstructorName());
            if (*name)
                className = *name;
        }
    }
    info.GetReturnValue().Set(
        v8::String::NewFromUtf8(isolate, ("[object " + className + "]").c_str()).ToLocalChecked());
}

// Ignores the type it is given and looks for a window in every case, which fits because all the
// accessors below pass the window type.
PageFrame* windowFrame(v8::Local<v8::Object> holder, WrapperType) {
    DOMWindow* window = nativeOfHolder<DOMWindow>(holder, WrapperTypes::DOMWindow);
    return window ? window->frame() : nullptr;
}

// The method-like accessors: each its own function; only toString takes any receiver.
MethodAccessor focusAccessor(undefinedFunction, WrapperTypes::DOMWindow, windowFrame);
MethodAccessor blurAccessor(undefinedFunction, WrapperTypes::DOMWindow, windowFrame);
MethodAccessor closeAccessor(undefinedFunction, WrapperTypes::DOMWindow, windowFrame);
MethodAccessor postMessageAccessor(postMessageFunction, WrapperTypes::DOMWindow, windowFrame);
MethodAccessor toStringAccessor(toStringFunction, WrapperTypes::DOMWindow, windowFrame, ReceiverCheck::none);

}  // namespace

namespace V8DOMWindow {

void screenAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerMember(info, WrapperTypes::Screen, &DOMWindow::screen);
}
void historyAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerMember(info, WrapperTypes::History, &DOMWindow::history);
}
void navigatorAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerMember(info, WrapperTypes::Navigator, &DOMWindow::navigator);
}
void locationAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    answerMember(info, WrapperTypes::Location, &DOMWindow::location);
}

// A holder without a window counts as closed, just like a window that has lost its frame.
void closedAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    DOMWindow* window = holderWindow(info.Holder());
    info.GetReturnValue().Set(!(window && window->frame()));
}

// The text is dropped; only the effects of converting it remain. acceptAndIgnoreSetter below
// differs in not converting at all.
void statusAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    V8Conversions::toWebCoreString(info.GetIsolate(), value);
}

void acceptAndIgnoreSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&) {}

// Goes through the frame and so answers the window the frame has now, which need not be the
// holder's. topAttrGetter answers the holder's own window instead.
void selfAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    DOMWindow* window = holderWindow(info.Holder());
    if (!window)
        return;
    info.GetReturnValue().Set(toV8(info.GetIsolate(), window->frame() ? window->frame()->domWindow() : nullptr));
}

void windowAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    selfAttrGetter(name, info);
}

void topAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    DOMWindow* window = holderWindow(info.Holder());
    if (!window)
        return;
    info.GetReturnValue().Set(toV8(info.GetIsolate(), window->frame() ? window : nullptr));
}

// The window itself: as the page global when the holder is the global object behind its proxy.
void parentAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // Unlike self and top, a missing window or frame still gives an answer: the holder itself.
    DOMWindow* window = holderWindow(info.Holder());
    if (window && window->frame())
        info.GetReturnValue().Set(toV8(info.GetIsolate(), window));
    else
        info.GetReturnValue().Set(info.Holder());
}

void documentAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = holderWindow(info.Holder());
    PageFrame* frame = window ? window->frame() : nullptr;
    // The wrapper kept by the proxy wins, so repeated reads give the same object. The native
    // document is wrapped only when that slot is empty.
    if (frame && frame->proxy()) {
        v8::Local<v8::Object> slot = frame->proxy()->documentWrapper();
        if (!slot.IsEmpty()) {
            info.GetReturnValue().Set(slot);
            return;
        }
    }
    // The frame may have moved on to another window. Comparing the two keeps an old window from
    // answering the new window's document; it gets null.
    if (frame && frame->existingDOMWindow() == window && frame->document())
        info.GetReturnValue().Set(toV8(isolate, frame->document()));
    else
        info.GetReturnValue().SetNull();
}

// One getter serves many constructor properties, since the wanted type comes from the attribute's
// data. The constructor is taken from the context of the window's frame, not from the caller's.
void constructorAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    DOMWindow* window = holderWindow(info.Holder());
    const WrapperType type = attributeRowData(info);
    if (!window || !window->frame() || !type)
        return;
    v8::Local<v8::Context> context = V8Proxy::contextForFrame(window->frame());
    if (context.IsEmpty())
        return;
    v8::Local<v8::Function> constructor;
    if (V8DOMWrapper::getConstructorForContext(context, type).ToLocal(&constructor))
        info.GetReturnValue().Set(constructor);
}

void focusAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { focusAccessor.answer(info); }
void blurAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { blurAccessor.answer(info); }
void closeAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) { closeAccessor.answer(info); }
void postMessageAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    postMessageAccessor.answer(info);
}
void toStringAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    toStringAccessor.answer(info);
}

// No dialog is involved: the text goes to the host events and the call answers undefined.
void alertCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (!frameOfHolder(info.Holder()))
        return;
    reportWindow("alert", kova::V8ValueToReportText(info.GetIsolate(), args[0]));
}

// The answer is true whenever there is a frame. The question is converted for its effects but not
// reported.
void confirmCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (!frameOfHolder(info.Holder()))
        return;
    V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
    info.GetReturnValue().Set(true);
}

void promptCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    DOMWindow* window = nullptr;
    if (!frameOfHolder(info.Holder(), &window))
        return;
    String message = V8Conversions::toWebCoreStringWithNullOrUndefinedCheck(info.GetIsolate(), args[0]);
    String fallback = V8Conversions::toWebCoreStringWithNullOrUndefinedCheck(info.GetIsolate(), args[1]);
    info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), window->prompt(message, fallback)));
}

// Nothing is searched: the arguments are converted, the results dropped and the answer is true.
void findCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (!frameOfHolder(info.Holder()))
        return;
    V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
    for (int i = 1; i < 7; ++i)
        args[i]->BooleanValue(info.GetIsolate());
    info.GetReturnValue().Set(true);
}

void ensureWindowCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    frameOfHolder(info.Holder());
}

// With fewer than two arguments nothing is converted, so no valueOf of the script runs. Otherwise
// the first argument is converted before the second.
void twoIntegersCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (args.length() < 2 || !frameOfHolder(info.Holder()))
        return;
    bool ok = false;
    V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
    V8Conversions::toInt32(info.GetIsolate(), args[1], ok);
}

void twoNumbersCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (args.length() < 2 || !frameOfHolder(info.Holder()))
        return;
    v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
    // The value is not used. FromMaybe consumes a conversion that failed, where unwrapping it
    // directly would abort the process.
    args[0]->NumberValue(context).FromMaybe(0);
    args[1]->NumberValue(context).FromMaybe(0);
}

// windowSetTimer keeps no record of timers, so there is nothing to look up and only the conversion
// of the id remains.
void clearTimerCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (!frameOfHolder(info.Holder()))
        return;
    bool ok = false;
    V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
}

void dispatchEventCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    DOMWindow* window = nullptr;
    if (!frameOfHolder(info.Holder(), &window))
        return;
    info.GetReturnValue().Set(window->dispatchEvent(nullptr));
}

}  // namespace V8DOMWindow

namespace V8DOMWindowCustom {

void setTimeoutCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    windowSetTimer(info, true);
}
void setIntervalCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    windowSetTimer(info, false);
}
void atobCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) { convertBase64(info, false); }
void btoaCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) { convertBase64(info, true); }

void addEventListenerCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    PageFrame* frame = listenerFrame(info.Holder(), &window);
    if (!frame)
        return;
    // Counted because converting the type below can run script while the listener is still needed.
    // A second argument that is not an object ends the call before the type is converted.
    const CountedPtr<V8EventListener> listener = findOrCreateListener(frame, args[1], false);
    if (!listener)
        return;
    window->addEventListener(InternedString(V8Conversions::toWebCoreString(isolate, args[0])), listener.get(),
                             args[2]->BooleanValue(isolate));
}

void removeEventListenerCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    PageFrame* frame = listenerFrame(info.Holder(), &window);
    if (!frame || !args[1]->IsObject())
        return;
    // Only searches and never creates: a function that was never registered has nothing to remove.
    // The false must match the flag used by addEventListenerCallback.
    if (V8EventListener* listener = frame->proxy()->listenerList().find(args[1].As<v8::Object>(), false))
        window->removeEventListener(InternedString(V8Conversions::toWebCoreString(isolate, args[0])), listener,
                                    args[2]->BooleanValue(isolate));
}

void attachEventCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    PageFrame* frame = listenerFrame(info.Holder(), &window);
    if (!frame)
        return;
    const CountedPtr<V8EventListener> listener = findOrCreateListener(frame, args[1], true);
    if (!listener)
        return;
    String type = eventNameFromAttributeName(V8Conversions::toWebCoreString(isolate, args[0]));
    // Load types go into the attribute slot that eventHandlerAttrSetter also writes, so one
    // replaces the other. For other types the listener is in the proxy's list but is not set on
    // the window.
    if (isLoadType(type)) {
        frame->document()->setHasWindowOnload();
        window->setAttributeEventListener(InternedString(type), listener.get());
    }
}

// One setter for all the handler properties: the event type is derived from the name of the
// property being assigned.
void eventHandlerAttrSetter(v8::Local<v8::Name> name, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    PageFrame* frame = listenerFrame(info.Holder(), &window);
    if (!frame)
        return;
    String type = eventNameFromAttributeName(nameText(isolate, name));
    if (isLoadType(type))
        frame->document()->setHasWindowOnload();
    // Null clears the handler. Other values that are not objects, such as a number, produce no
    // listener below and leave the present handler in place.
    if (value->IsNull()) {
        window->removeAttributeEventListener(InternedString(type));
        return;
    }
    if (const CountedPtr<V8EventListener> listener = findOrCreateListener(frame, value, true))
        window->setAttributeEventListener(InternedString(type), listener.get());
}

void eventHandlerAttrGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = holderWindow(info.Holder());
    if (!window || !window->frame() || !window->frame()->document())
        return;
    // The cast below is unchecked, so whatever is set as an attribute listener on a window must be
    // a V8AbstractEventListener.
    EventListener* listener =
        window->getAttributeEventListener(InternedString(eventNameFromAttributeName(nameText(isolate, name))));
    v8::Local<v8::Object> object;
    if (listener)
        object = static_cast<V8AbstractEventListener*>(listener)->getListenerObject();
    // A missing handler and a listener whose script object is gone both read as null.
    if (object.IsEmpty())
        info.GetReturnValue().SetNull();
    else
        info.GetReturnValue().Set(object);
}

// The event is kept on the global object of the frame's context, not on the native window. Before
// anything is stored the read gives undefined.
void eventAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = holderWindow(info.Holder());
    v8::Local<v8::Context> context = window ? V8Proxy::contextForFrame(window->frame()) : v8::Local<v8::Context>();
    if (context.IsEmpty())
        return;
    v8::Local<v8::Value> value;
    if (context->Global()->GetPrivate(context, hiddenEvent(isolate)).ToLocal(&value))
        info.GetReturnValue().Set(value);
}

void eventAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = holderWindow(info.Holder());
    v8::Local<v8::Context> context = window ? V8Proxy::contextForFrame(window->frame()) : v8::Local<v8::Context>();
    if (!context.IsEmpty())
        context->Global()->SetPrivate(context, hiddenEvent(isolate), value).FromMaybe(false);
}

// Opens no new window: the address is reported and the holder's own window is the answer, so
// script that goes on to use the opened window acts on this one.
void openCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    DOMWindow* window = nullptr;
    if (!frameOfHolder(info.Holder(), &window) || !V8Proxy::retrievePageFrameForCallingContext() ||
        !V8Proxy::retrievePageFrameForEnteredContext())
        return;
    String url = V8Conversions::toWebCoreStringWithNullOrUndefinedCheck(isolate, args[0]);
    // The window name is converted, which may run script, and then dropped. Null and undefined
    // skip the conversion.
    if (!args[1]->IsNullOrUndefined())
        InternedString(V8Conversions::toWebCoreString(isolate, args[1]));
    reportWindow("open", url);
    info.GetReturnValue().Set(toV8(isolate, window));
}

void locationAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    DOMWindow* window = holderWindow(info.Holder());
    if (!window)
        return;
    // The target is reported even when the window has no frame, and no navigation is started here.
    reportWindow("setLocation", kova::V8ValueToReportText(info.GetIsolate(), value));
    if (window->frame())
        V8Proxy::retrievePageFrameForCallingContext();
}

// The index is not looked at: window[0] and window[5] both answer the receiver's window. A
// receiver with no window in its chain is not intercepted.
void indexedPropertyGetter(uint32_t, const v8::PropertyCallbackInfo<v8::Value>& info) {
    KOVA_LOG(0, kLogFile) << "DOMWindow1\n";
    v8::Local<v8::Object> wrapper = windowWrapperOfObject(info.This());
    if (wrapper.IsEmpty())
        return;
    KOVA_LOG(0, kLogFile) << "DOMWindow2\n";
    info.GetReturnValue().Set(wrapper);
}

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    // The handlers sit on the window's prototype: the receiver's chain holds the window.
    v8::Local<v8::Object> wrapper = windowWrapperOfObject(info.This());
    DOMWindow* window = wrapper.IsEmpty() ? nullptr : holderWindow(wrapper);
    // Returning without a value tells V8 that the lookup was not intercepted, so it continues as
    // usual. Symbols take this way out.
    if (!window || !window->frame() || !name->IsString())
        return;
    // A property of the window or its chain answers before the document's named items.
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    if (wrapper->HasRealNamedProperty(context, name).FromMaybe(false))
        return;
    // The check above covers the window object itself; this one starts at its prototype and
    // follows the chain. It skips interceptors, so it does not call this getter again, and Nothing
    // means that no property was found.
    v8::Local<v8::Value> prototype = wrapper->GetPrototype();
    if (prototype->IsObject() &&
        !prototype.As<v8::Object>()->GetRealNamedPropertyAttributes(context, name).IsNothing())
        return;
    Document* document = window->frame()->document();
    if (!document)
        return;
    CountedPtr<HTMLCollection> items = document->windowNamedItems(nameText(isolate, name));
    const unsigned count = items->length();
    // One match gives the element itself, while two elements of the same name give the whole
    // collection, with length 2. With no match the name stays unintercepted.
    if (count == 1) {
        info.GetReturnValue().Set(toV8(isolate, static_cast<Node*>(items->item(0))));
    } else if (count > 1) {
        info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, items.get()));
    }
}

}  // namespace V8DOMWindowCustom

}  // namespace WebCore
