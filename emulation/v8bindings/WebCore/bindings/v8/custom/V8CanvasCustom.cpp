/*
 * Serves script access to a canvas 2D context, its image data and their pixel arrays. Callbacks
 * fetch the native from the holder and leave the result unset, which script sees as undefined,
 * when there is none. Many context setters and drawing methods just run the argument conversions,
 * since these can call script code and throw. Image data goes from answerImageData, which also
 * adds the pixel memory to the engine's external count, through the data getter to the indexed
 * callbacks that read and write single bytes. A context wrapper keeps the canvas element
 * referenced, so wrap and releaseWrapperReference must stay paired.
 */
#include "WebCore/bindings/v8/custom/V8CanvasCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/NumberRules.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "html/HTMLElementClasses.h"
#include "html/canvas/CanvasRenderingContext2D.h"

namespace WebCore {

namespace {

// Callers must check for null before using the result.
CanvasRenderingContext2D* contextOf(v8::Local<v8::Object> holder) {
    return nativeOfHolder<CanvasRenderingContext2D>(holder, WrapperTypes::CanvasRenderingContext2D);
}

// Takes the reference that releaseWrapperReference later drops. Both go through canvas(), so the
// count balances as long as the context names the same canvas at both times; a context without a
// canvas takes and drops nothing.
void holdCanvas(void* native) {
    if (HTMLCanvasElement* canvas = static_cast<CanvasRenderingContext2D*>(native)->canvas())
        canvas->ref();
}

// Converts the arguments in order; false once a conversion threw or was stopped.
bool convertNumbers(v8::Local<v8::Context> context, const MethodArguments& args, int first, int count, double* out) {
    for (int i = 0; i < count; ++i) {
        double number = 0;
        // Runs even when the caller wants no numbers and passes a null out, because the conversion
        // may call a script valueOf, whose effects and exceptions must still happen.
        if (!binarydata::numberOf(context, args[first + i]).To(&number))
            return false;
        if (out)
            out[i] = number;
    }
    return true;
}

// Makes pixel data of the sizes: each size by the canvas size rule; sizes whose pixels do not fit
// (or cannot be had) throw undefined.
void answerImageData(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, int sizeIndex) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    // Four slots cover the larger form. With sizeIndex 0 the sizes are numbers[0] and numbers[1];
    // with sizeIndex 2 the origin takes slots 0 and 1 and the sizes take 2 and 3. A larger
    // sizeIndex would overrun the array.
    double numbers[4] = {};
    // Conversions come before the native lookup, so script sees their effects and exceptions even
    // when the holder has no native.
    if (!convertNumbers(context, args, 0, sizeIndex + 2, numbers))
        return;
    CanvasRenderingContext2D* native = contextOf(info.Holder());
    if (!native)
        return;
    const int width = NumberRules::canvasImageSize(numbers[sizeIndex]);
    const int height = NumberRules::canvasImageSize(numbers[sizeIndex + 1]);
    // A nonzero sizeIndex means there is an origin, so existing pixels are read; zero means new
    // image data. The counted pointer keeps the image alive until its wrapper exists.
    CountedPtr<ImageData> image =
        sizeIndex ? native->getImageData(NumberRules::narrowToFloat(numbers[0]), NumberRules::narrowToFloat(numbers[1]), width, height)
                  : native->createImageData(width, height);
    if (!image) {
        // The thrown value is undefined itself, not an Error object, so a script catch block finds
        // no message on it.
        isolate->ThrowException(v8::Undefined(isolate));
        return;
    }
    if (CanvasPixelArray* pixels = image->data()) {
        // The observer and the adjustment belong together: the length added here is what the
        // observer subtracts when the pixels are freed. Dropping either one would let the engine's
        // count drift and mislead its garbage collection timing.
        pixels->setDeallocationObserver(&binarydata::externalMemoryObserver());
        isolate->AdjustAmountOfExternalAllocatedMemory(pixels->length());
    }
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::ImageData, image.get()));
}

}  // namespace

v8::Local<v8::Value> V8CanvasRenderingContext2D::wrap(v8::Local<v8::Context> context, CanvasRenderingContext2D* native) {
    // A null context becomes script null, which differs from the undefined answered when a wrapper
    // cannot be made.
    if (!native)
        return v8::Null(context->GetIsolate());
    // Passing holdCanvas makes the wrapper's reference land on the canvas element rather than on
    // the context.
    return V8DOMWrapper::convertToV8Object(context->GetIsolate(), WrapperTypes::CanvasRenderingContext2D, native, holdCanvas);
}

// Must run once for each reference taken by holdCanvas; an extra call would drop a reference that
// belongs to someone else.
void V8CanvasRenderingContext2D::releaseWrapperReference(void* native) {
    if (HTMLCanvasElement* canvas = static_cast<CanvasRenderingContext2D*>(native)->canvas())
        canvas->deref();
}

void V8CanvasRenderingContext2D::canvasGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(toV8(info.GetIsolate(), native->canvas()));
}

void V8CanvasRenderingContext2D::globalAlphaGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(native->globalAlpha());
}

void V8CanvasRenderingContext2D::lineWidthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(native->lineWidth());
}

void V8CanvasRenderingContext2D::miterLimitGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(native->miterLimit());
}

void V8CanvasRenderingContext2D::shadowColorGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(
            V8Conversions::toV8StringResult(info.GetIsolate(), native->shadowColor(), NullStringAs::emptyString));
}

void V8CanvasRenderingContext2D::fontGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        info.GetReturnValue().Set(V8Conversions::toV8StringResult(info.GetIsolate(), native->font(), NullStringAs::emptyString));
}

void V8CanvasRenderingContext2D::shadowBlurSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                  const v8::PropertyCallbackInfo<void>& info) {
    double number = 0;
    // A conversion that throws returns before the native is touched, so the old blur stays in
    // place.
    if (!binarydata::numberOf(info.GetIsolate()->GetCurrentContext(), value).To(&number))
        return;
    // Script numbers are doubles while the native stores a float, so a value such as 0.1 is
    // rounded to the nearest float.
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        native->setShadowBlur(NumberRules::narrowToFloat(number));
}

void V8CanvasRenderingContext2D::shadowColorSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                   const v8::PropertyCallbackInfo<void>& info) {
    // The null check treats a script null apart from other values instead of turning it into the
    // text "null".
    String color = V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value);
    if (CanvasRenderingContext2D* native = contextOf(info.Holder()))
        native->setShadowColor(color);
}

void V8CanvasRenderingContext2D::numberDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                      const v8::PropertyCallbackInfo<void>& info) {
    // The number is dropped, yet the conversion still matters: assigning an object runs its
    // valueOf, and assigning a symbol throws a TypeError that is left pending for the script.
    binarydata::numberOf(info.GetIsolate()->GetCurrentContext(), value);
}

void V8CanvasRenderingContext2D::stringDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                      const v8::PropertyCallbackInfo<void>& info) {
    // Converted for its effects alone, so an object's toString still runs on assignment.
    V8Conversions::toWebCoreString(info.GetIsolate(), value);
}

void V8CanvasRenderingContext2D::nullCheckedStringDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                                 const v8::PropertyCallbackInfo<void>& info) {
    V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value);
}

// Numbers come first and booleans follow at index Numbers. For drawingMethod<5, 1>, arguments 0 to
// 4 are converted as numbers and argument 5 as a boolean. A number conversion that throws ends the
// call before later arguments are looked at.
template <int Numbers, int Booleans>
void V8CanvasRenderingContext2D::drawingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    v8::Isolate* isolate = info.GetIsolate();
    if (!convertNumbers(isolate->GetCurrentContext(), args, 0, Numbers, nullptr))
        return;
    for (int i = 0; i < Booleans; ++i)
        args[Numbers + i]->BooleanValue(isolate);
}

void V8CanvasRenderingContext2D::stringMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
}

void V8CanvasRenderingContext2D::isPointInPath(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (convertNumbers(info.GetIsolate()->GetCurrentContext(), args, 0, 2, nullptr))
        info.GetReturnValue().Set(false);
}

void V8CanvasRenderingContext2D::createImageData(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // Zero means no origin: the two arguments are width and height.
    answerImageData(info, args, 0);
}

void V8CanvasRenderingContext2D::getImageData(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // Two means the origin comes first, so width and height are arguments 2 and 3.
    answerImageData(info, args, 2);
}

// The template's body is in this source file, so other files can link just to the combinations
// instantiated here. Binding a method with another count of numbers or booleans needs its own line
// in this list.
template void V8CanvasRenderingContext2D::drawingMethod<0, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<1, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<2, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<4, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<5, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<5, 1>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);
template void V8CanvasRenderingContext2D::drawingMethod<6, 0>(const v8::FunctionCallbackInfo<v8::Value>&, const MethodArguments&);

void V8ImageData::widthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (ImageData* image = nativeOfHolder<ImageData>(info.Holder(), WrapperTypes::ImageData))
        info.GetReturnValue().Set(image->width());
}

void V8ImageData::heightGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (ImageData* image = nativeOfHolder<ImageData>(info.Holder(), WrapperTypes::ImageData))
        info.GetReturnValue().Set(image->height());
}

void V8ImageData::dataGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    ImageData* image = nativeOfHolder<ImageData>(info.Holder(), WrapperTypes::ImageData);
    if (!image)
        return;
    // Image data without pixels answers null, while a holder without image data leaves undefined.
    if (!image->data()) {
        info.GetReturnValue().SetNull();
        return;
    }
    info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::CanvasPixelArray, image->data()));
}

void V8CanvasPixelArray::lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (CanvasPixelArray* pixels = nativeOfHolder<CanvasPixelArray>(info.Holder(), WrapperTypes::CanvasPixelArray))
        info.GetReturnValue().Set(pixels->length());
}

void V8CanvasPixelArray::indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    CanvasPixelArray* pixels = nativeOfHolder<CanvasPixelArray>(info.Holder(), WrapperTypes::CanvasPixelArray);
    if (!pixels)
        return;
    // The index is unsigned, so this one comparison covers the whole range. Past the end,
    // undefined is set explicitly: that counts as an answer and stops the engine from looking
    // further, for instance on the prototype.
    if (index < pixels->length())
        info.GetReturnValue().Set(pixels->data()[index]);
    else
        info.GetReturnValue().SetUndefined();
}

void V8CanvasPixelArray::indexedPropertySetter(uint32_t index, v8::Local<v8::Value> value,
                                               const v8::PropertyCallbackInfo<v8::Value>& info) {
    CanvasPixelArray* pixels = nativeOfHolder<CanvasPixelArray>(info.Holder(), WrapperTypes::CanvasPixelArray);
    if (!pixels)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::String> text;
    // The string conversion comes first and its exception ends the call, so nothing is reported or
    // written for a value that cannot become text. Keeping the result also means that an object's
    // toString runs once.
    if (!value->ToString(context).ToLocal(&text))
        return;
    std::vector<std::string> report{kova::StringToStdString(V8Conversions::toWebCoreString(isolate, text))};
    // Reported before the range check, so writes past the end are reported too.
    kova::HostEvents::reportBehavior("SetImageData", "CanvasPixelArray", &report);
    if (index < pixels->length()) {
        double number = 0;
        // A second, separate conversion of the original value: for an object, valueOf may run here
        // after toString ran above. If it throws, the pixel keeps its old byte although the write
        // was already reported.
        if (!binarydata::numberOf(context, value).To(&number))
            return;
        pixels->data()[index] = NumberRules::pixelByte(number);
    }
    // Marks the write as handled even when the index was out of range, so the engine does not add
    // an ordinary indexed property to the wrapper.
    info.GetReturnValue().Set(value);
}

}  // namespace WebCore
