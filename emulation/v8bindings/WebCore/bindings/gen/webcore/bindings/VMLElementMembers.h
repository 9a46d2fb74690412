// The rows of the VML shape and stroke interfaces, in declaration order, with the report names of
// their chain ends.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/IsComponentInstalled.h"
#include "WebCore/bindings/v8/custom/V8VMLElementCustom.h"

namespace WebCore {

namespace vmlrows {
// Every attribute built here reads through the same vmlSelfGetter, whatever its name, so the
// setter is the only behaviour in which two rows differ.
constexpr AttributeRow row(const char* name, v8::AccessorNameSetterCallback setter) {
    return {name, vmlSelfGetter, setter, 0, kDefaultAccess, 0, 0};
}
// The component probe sits on the instance template.
template <const char* ObjectName>
constexpr MethodRow probe() {
    // The object name is a template argument, so each interface gets its own instance of the probe
    // and needs no lookup at call time to know which object was asked.
    return {"isComponentInstalled", isComponentInstalledMethod<ObjectName>, kDontDelete, {}, 1};
}
// Report names and object names, spelt as the host expects them.
inline constexpr char kSetMarginLeft[] = "setmarginLeft";
// The names are arrays with static storage because a string literal cannot be passed directly as a
// const char* template argument.
inline constexpr char kRuntimeStyle[] = "_vgRuntimeStyle";
inline constexpr char kArraySetter[] = "arrayAttrSetter";
inline constexpr char kDashStyle[] = "dashstyle";
inline constexpr char kSetLength[] = "setlength";
inline constexpr char kDashStyleArray[] = "dashstyle.array";
inline constexpr char kItemSetter[] = "itemAttrSetter";
inline constexpr char kArray[] = "array";
inline constexpr char kShapeObject[] = "htmlVShapelement";
inline constexpr char kStrokeObject[] = "htmlvstrokelement";
}  // namespace vmlrows

// Only marginLeft reports a write, under the names "setmarginLeft" and "_vgRuntimeStyle". Values
// written to the other two are converted to a String and dropped.
inline constexpr AttributeRow kHTMLVShapeElementAttributes[] = {
    vmlrows::row("_vgRuntimeStyle", ignoringStringSetter),
    vmlrows::row("rotation", ignoringStringSetter),
    vmlrows::row("marginLeft", vmlReportingSetter<vmlrows::kSetMarginLeft, vmlrows::kRuntimeStyle>),
};
inline constexpr MethodRow kHTMLVShapeElementMethods[] = {vmlrows::probe<vmlrows::kShapeObject>()};

// Each reporting row pairs a setter name with the object it is reported on. A write to length is
// reported as "setlength" on "dashstyle.array", while a write to item uses "itemAttrSetter" on
// "array". A write to dashstyle itself is not reported.
inline constexpr AttributeRow kHTMLVStrokeElementAttributes[] = {
    vmlrows::row("dashstyle", ignoringStringSetter),
    vmlrows::row("array", vmlReportingSetter<vmlrows::kArraySetter, vmlrows::kDashStyle>),
    vmlrows::row("length", vmlReportingSetter<vmlrows::kSetLength, vmlrows::kDashStyleArray>),
    vmlrows::row("item", vmlReportingSetter<vmlrows::kItemSetter, vmlrows::kArray>),
};
inline constexpr MethodRow kHTMLVStrokeElementMethods[] = {vmlrows::probe<vmlrows::kStrokeObject>()};

// The counts cover both tables of an interface, so a row added to either one must be matched here.
static_assert(sizeof(kHTMLVShapeElementAttributes) / sizeof(AttributeRow) == 3 &&
                  sizeof(kHTMLVShapeElementMethods) / sizeof(MethodRow) == 1,
              "VML shape rows");
static_assert(sizeof(kHTMLVStrokeElementAttributes) / sizeof(AttributeRow) == 4 &&
                  sizeof(kHTMLVStrokeElementMethods) / sizeof(MethodRow) == 1,
              "VML stroke rows");

// Neither VML interface has a constructor callback or constants, hence the leading null and the
// trailing empty braces.
inline constexpr InterfaceMembers kHTMLVShapeElementMembers = {nullptr, kHTMLVShapeElementAttributes, kHTMLVShapeElementMethods, {}};
inline constexpr InterfaceMembers kHTMLVStrokeElementMembers = {nullptr, kHTMLVStrokeElementAttributes, kHTMLVStrokeElementMethods, {}};

}  // namespace WebCore
