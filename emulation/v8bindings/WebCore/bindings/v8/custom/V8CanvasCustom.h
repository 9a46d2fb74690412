// Script callbacks of the canvas 2D context, its image data and their pixel arrays, and the
// wrapping of a context (its wrapper holds one reference on the canvas element).
#pragma once

#include <v8.h>

#include <cstdint>

#include "WebCore/bindings/v8/MethodArguments.h"

class CanvasRenderingContext2D;

namespace WebCore {

struct V8CanvasRenderingContext2D {
    // The found or new wrapper of the context; undefined when none can be made.
    static v8::Local<v8::Value> wrap(v8::Local<v8::Context> context, CanvasRenderingContext2D* native);
    // What a released context wrapper gives back: its reference on the canvas element.
    static void releaseWrapperReference(void* native);

    static void canvasGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void globalAlphaGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void lineWidthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void miterLimitGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void shadowColorGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void fontGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void shadowBlurSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
    static void shadowColorSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
    // Setters that convert and drop the value.
    static void numberDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
    static void stringDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info);
    static void nullCheckedStringDroppingSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value,
                                                const v8::PropertyCallbackInfo<void>& info);
    static void unconvertedSetter(v8::Local<v8::Name>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&) {}

    // A drawing method: converts `Numbers` numbers, then `Booleans` booleans, and answers undefined.
    template <int Numbers, int Booleans>
    static void drawingMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    // Converts one string and answers undefined.
    static void stringMethod(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    static void isPointInPath(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    static void createImageData(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
    static void getImageData(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);
};

struct V8ImageData {
    static void widthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void heightGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void dataGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
};

struct V8CanvasPixelArray {
    static void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info);
    static void indexedPropertySetter(uint32_t index, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<v8::Value>& info);
};

}  // namespace WebCore
