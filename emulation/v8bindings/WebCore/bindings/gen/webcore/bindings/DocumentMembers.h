// The rows of the document interface that scripts reach so far: the fixed answers, the write
// accessors and the two reporting lookups.
#pragma once

#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"

namespace WebCore {

inline constexpr AttributeRow kDocumentAttributes[] = {
    {"cookie", V8DocumentCustom::emptyStringGetter, V8DocumentCustom::ignoredSetter, 0, 0, 0, 0},
    {"readyState", V8DocumentCustom::undefinedGetter, nullptr, 0, 0, 0, 0},
    {"write", V8DocumentCustom::writeAttrGetter, V8DocumentCustom::ignoredSetter, 0, 0, kDontEnum, 0},
    {"writeln", V8DocumentCustom::writelnAttrGetter, V8DocumentCustom::ignoredSetter, 0, 0, kDontEnum, 0},
};

inline constexpr MethodRow kDocumentMethods[] = {
    {"createElement", V8DocumentCustom::createElementMethod, kDontDelete, {}},
    {"getElementById", V8DocumentCustom::getElementByIdMethod, kDontDelete, {}},
};

inline constexpr InterfaceMembers kDocumentMembers = {nullptr, kDocumentAttributes, kDocumentMethods, {}};

}  // namespace WebCore
