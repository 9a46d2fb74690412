// The rows of the document interface that scripts reach so far: the fixed answers, the tree's
// landmarks, the write accessors, the two reporting lookups and the methods with fixed results.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"
#include "WebCore/bindings/v8/custom/V8LocationCustom.h"

namespace WebCore {

namespace documentrows {
using namespace V8DocumentCustom;
constexpr auto kIgnored = V8LocationCustom::ignoredSetter;
constexpr auto kNull = fixedValueGetter<FixedValue::null>;
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
constexpr auto kUndefined = fixedValueGetter<FixedValue::undefined>;
constexpr auto kNullResult = fixedResultMethod<FixedValue::null>;
constexpr auto kTrueResult = fixedResultMethod<FixedValue::trueValue>;
constexpr auto kFalseResult = fixedResultMethod<FixedValue::falseValue>;
}  // namespace documentrows

inline constexpr AttributeRow kDocumentAttributes[] = {
    {"documentElement", documentrows::documentElementAttrGetter, nullptr, 0, 0, 0, 0},
    {"xmlEncoding", documentrows::kNull, nullptr, 0, 0, 0, 0},
    {"xmlVersion", documentrows::kNull, documentrows::kIgnored, 0, 0, 0, 0},
    {"xmlStandalone", fixedValueGetter<FixedValue::falseValue>, documentrows::kIgnored, 0, 0, 0, 0},
    {"defaultView", documentrows::kNull, nullptr, 0, 0, 0, 0},
    {"title", documentrows::titleAttrGetter, nullptr, 0, 0, 0, 0},
    {"referrer", documentrows::referrerAttrGetter, nullptr, 0, 0, 0, 0},
    {"domain", documentrows::kEmpty, nullptr, 0, 0, 0, 0},
    {"URL", documentrows::urlAttrGetter, nullptr, 0, 0, 0, 0},
    {"cookie", documentrows::kEmpty, documentrows::kIgnored, 0, 0, 0, 0},
    {"body", documentrows::bodyAttrGetter, documentrows::bodyAttrSetter, 0, 0, 0, 0},
    {"head", documentrows::headAttrGetter, nullptr, 0, 0, 0, 0},
    {"lastModified", documentrows::kEmpty, nullptr, 0, 0, 0, 0},
    {"defaultCharset", documentrows::kUndefined, nullptr, 0, 0, 0, 0},
    {"readyState", documentrows::kUndefined, nullptr, 0, 0, 0, 0},
    {"preferredStylesheetSet", documentrows::kNull, nullptr, 0, 0, 0, 0},
    {"selectedStylesheetSet", documentrows::kNull, documentrows::kIgnored, 0, 0, 0, 0},
    {"write", documentrows::writeAttrGetter, documentrows::kIgnored, 0, 0, kDontEnum, 0},
    {"writeln", documentrows::writelnAttrGetter, documentrows::kIgnored, 0, 0, kDontEnum, 0},
};

inline constexpr MethodRow kDocumentMethods[] = {
    {"createElement", documentrows::createElementMethod, kDontDelete, {}},
    {"createStyleSheet", documentrows::kTrueResult, kDontDelete, {}},
    {"createProcessingInstruction", documentrows::kNullResult, kDontDelete, {}},
    {"importNode", documentrows::kNullResult, kDontDelete, {}},
    {"getElementById", documentrows::getElementByIdMethod, kDontDelete, {}},
    {"createEvent", documentrows::kNullResult, kDontDelete, {}},
    {"createRange", documentrows::kNullResult, kDontDelete, {}},
    {"createTreeWalker", documentrows::kNullResult, kDontDelete, {}},
    {"evaluate", documentrows::throwingMethod, kDontDelete, {}},
    {"execCommand", documentrows::kTrueResult, kDontDelete, {}},
    {"queryCommandEnabled", documentrows::kFalseResult, kDontDelete, {}},
    {"queryCommandIndeterm", documentrows::kTrueResult, kDontDelete, {}},
    {"queryCommandState", documentrows::kTrueResult, kDontDelete, {}},
    {"queryCommandSupported", documentrows::kFalseResult, kDontDelete, {}},
    {"queryCommandValue", documentrows::kFalseResult, kDontDelete, {}},
    {"elementFromPoint", documentrows::kNullResult, kDontDelete, {}},
    {"getSelection", documentrows::kNullResult, kDontDelete, {}},
    {"getCSSCanvasContext", documentrows::throwingMethod, kDontDelete, {}},
    {"querySelector", documentrows::kNullResult, kDontDelete, {}},
};

inline constexpr InterfaceMembers kDocumentMembers = {nullptr, kDocumentAttributes, kDocumentMethods, {}};

}  // namespace WebCore
