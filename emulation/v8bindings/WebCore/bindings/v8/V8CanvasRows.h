// The rows of the canvas 2D context, ImageData and CanvasPixelArray, and the pixel array's
// indexed access.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8CanvasCustom.h"

namespace WebCore {

namespace canvasrows {
using C = V8CanvasRenderingContext2D;
// Builds a row for an accessor that holds no data and sets no property attributes: the fourth
// column, where the window's table carries a WrapperType, is 0, and so is the sixth, where that
// table puts kReadOnly. Every row of the three attribute tables below goes through here, so a
// change to these defaults reaches all of them.
constexpr AttributeRow row(const char* name, v8::AccessorNameGetterCallback getter, v8::AccessorNameSetterCallback setter) {
    return {name, getter, setter, 0, kDefaultAccess, 0, 0};
}
// Every method row gets kDontDelete and an empty list of argument types, so no argument is tied to
// a wrapper type in the table; checking arguments is left to the callback.
constexpr MethodRow method(const char* name, BindingMethod callback) { return {name, callback, kDontDelete, {}}; }
// The value is a template argument, so each of these getters answers the same thing for every
// context object and reads no drawing state.
constexpr auto kZero = fixedValueGetter<FixedValue::zero>;
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
constexpr auto kUndefined = fixedValueGetter<FixedValue::undefined>;
}  // namespace canvasrows

// Getter and setter are chosen separately, so a property may accept a write and still read back
// its fixed value: after shadowOffsetX = 5 the getter is still kZero and gives 0, and fillStyle
// reads undefined whatever was assigned. The setters differ in how they treat the value, which a
// script can observe through conversion, so don't swap one for another merely because both drop
// it. Only canvas has no setter.
inline constexpr AttributeRow kCanvasRenderingContext2DAttributes[] = {
    canvasrows::row("canvas", canvasrows::C::canvasGetter, nullptr),
    canvasrows::row("globalAlpha", canvasrows::C::globalAlphaGetter, canvasrows::C::numberDroppingSetter),
    canvasrows::row("globalCompositeOperation", canvasrows::kEmpty, canvasrows::C::nullCheckedStringDroppingSetter),
    canvasrows::row("lineWidth", canvasrows::C::lineWidthGetter, canvasrows::C::numberDroppingSetter),
    canvasrows::row("lineCap", canvasrows::kEmpty, ignoringStringSetter),
    canvasrows::row("lineJoin", canvasrows::kEmpty, ignoringStringSetter),
    canvasrows::row("miterLimit", canvasrows::C::miterLimitGetter, canvasrows::C::numberDroppingSetter),
    canvasrows::row("shadowOffsetX", canvasrows::kZero, canvasrows::C::numberDroppingSetter),
    canvasrows::row("shadowOffsetY", canvasrows::kZero, canvasrows::C::numberDroppingSetter),
    canvasrows::row("shadowBlur", canvasrows::kZero, canvasrows::C::shadowBlurSetter),
    canvasrows::row("shadowColor", canvasrows::C::shadowColorGetter, canvasrows::C::shadowColorSetter),
    canvasrows::row("font", canvasrows::C::fontGetter, canvasrows::C::stringDroppingSetter),
    canvasrows::row("textAlign", canvasrows::kEmpty, canvasrows::C::stringDroppingSetter),
    canvasrows::row("textBaseline", canvasrows::kEmpty, canvasrows::C::stringDroppingSetter),
    canvasrows::row("strokeStyle", canvasrows::kUndefined, canvasrows::C::unconvertedSetter),
    canvasrows::row("fillStyle", canvasrows::kUndefined, canvasrows::C::unconvertedSetter),
};
// The whole array's size divided by one row's size gives the row count at compile time. Adding or
// removing a row stops the build until the number here is changed with it.
static_assert(sizeof(kCanvasRenderingContext2DAttributes) / sizeof(AttributeRow) == 16, "sixteen context attributes");

// The two numbers of drawingMethod follow the canvas signatures: scale(x, y) is <2, 0>, transform
// is <6, 0>, and arc is <5, 1> for its five numbers and the anticlockwise flag. Rows with equal
// numbers share one instantiation, so save, restore and fill run the same function and differ only
// by name. A wrong count would therefore change how that one method treats its arguments.
inline constexpr MethodRow kCanvasRenderingContext2DMethods[] = {
    canvasrows::method("save", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("restore", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("scale", canvasrows::C::drawingMethod<2, 0>),
    canvasrows::method("rotate", canvasrows::C::drawingMethod<1, 0>),
    canvasrows::method("translate", canvasrows::C::drawingMethod<2, 0>),
    canvasrows::method("transform", canvasrows::C::drawingMethod<6, 0>),
    canvasrows::method("setTransform", canvasrows::C::drawingMethod<6, 0>),
    canvasrows::method("createLinearGradient", canvasrows::C::drawingMethod<4, 0>),
    canvasrows::method("createRadialGradient", canvasrows::C::drawingMethod<6, 0>),
    canvasrows::method("clearRect", canvasrows::C::drawingMethod<4, 0>),
    canvasrows::method("fillRect", canvasrows::C::drawingMethod<4, 0>),
    canvasrows::method("beginPath", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("closePath", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("moveTo", canvasrows::C::drawingMethod<2, 0>),
    canvasrows::method("lineTo", canvasrows::C::drawingMethod<2, 0>),
    canvasrows::method("quadraticCurveTo", canvasrows::C::drawingMethod<4, 0>),
    canvasrows::method("bezierCurveTo", canvasrows::C::drawingMethod<6, 0>),
    canvasrows::method("arcTo", canvasrows::C::drawingMethod<5, 0>),
    canvasrows::method("rect", canvasrows::C::drawingMethod<4, 0>),
    canvasrows::method("arc", canvasrows::C::drawingMethod<5, 1>),
    canvasrows::method("fill", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("stroke", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("clip", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("isPointInPath", canvasrows::C::isPointInPath),
    canvasrows::method("measureText", canvasrows::C::stringMethod),
    canvasrows::method("setAlpha", canvasrows::C::drawingMethod<1, 0>),
    canvasrows::method("setCompositeOperation", canvasrows::C::stringMethod),
    canvasrows::method("setLineWidth", canvasrows::C::drawingMethod<1, 0>),
    canvasrows::method("setLineCap", canvasrows::C::stringMethod),
    canvasrows::method("setLineJoin", canvasrows::C::stringMethod),
    canvasrows::method("setMiterLimit", canvasrows::C::drawingMethod<1, 0>),
    canvasrows::method("clearShadow", canvasrows::C::drawingMethod<0, 0>),
    canvasrows::method("createImageData", canvasrows::C::createImageData),
    canvasrows::method("getImageData", canvasrows::C::getImageData),
};
// Guards the method table in the same way, against a row lost or doubled in an edit.
static_assert(sizeof(kCanvasRenderingContext2DMethods) / sizeof(MethodRow) == 34, "thirty-four context methods");

// A null setter on each row: scripts get these three values through getters alone.
inline constexpr AttributeRow kImageDataAttributes[] = {
    canvasrows::row("width", V8ImageData::widthGetter, nullptr),
    canvasrows::row("height", V8ImageData::heightGetter, nullptr),
    canvasrows::row("data", V8ImageData::dataGetter, nullptr),
};
static_assert(sizeof(kImageDataAttributes) / sizeof(AttributeRow) == 3, "three ImageData attributes");

// Only length is a named property. The elements are not rows; they are reached through
// kCanvasPixelArrayAddition below.
inline constexpr AttributeRow kCanvasPixelArrayAttributes[] = {
    canvasrows::row("length", V8CanvasPixelArray::lengthGetter, nullptr),
};

// The second member takes the attribute rows and the third the method rows. The two interfaces
// below have no methods and pass an empty list there.
inline constexpr InterfaceMembers kCanvasRenderingContext2DMembers = {nullptr, kCanvasRenderingContext2DAttributes,
                                                                      kCanvasRenderingContext2DMethods, {}};
inline constexpr InterfaceMembers kImageDataMembers = {nullptr, kImageDataAttributes, {}, {}};
inline constexpr InterfaceMembers kCanvasPixelArrayMembers = {nullptr, kCanvasPixelArrayAttributes, {}, {}};

// Tied to its interface by the WrapperType in front. Of the two groups of callbacks the first is
// all null, and the second supplies the indexed getter and setter, so pixels[3] and pixels[3] =
// 255 both end in V8CanvasPixelArray instead of in an attribute row.
inline constexpr TemplateAddition kCanvasPixelArrayAddition = {
    WrapperTypes::CanvasPixelArray,
    false,
    false,
    {nullptr, nullptr, nullptr, 0},
    {V8CanvasPixelArray::indexedPropertyGetter, V8CanvasPixelArray::indexedPropertySetter, nullptr, 0},
    nullptr,
    {}};

}  // namespace WebCore
