// The rows of Event, EventException and FileList, in declaration order.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8EventCustom.h"
#include "dom/Event.h"

namespace WebCore {

// The rows are written out in full: name, getter, setter, then four zero fields, so these
// attributes carry no property flags. target and srcElement share one getter and hence always
// agree. The leading :: picks the Event class of the global namespace, even if WebCore has a name
// Event too. Only returnValue and cancelBubble have setters.
inline constexpr AttributeRow kEventAttributes[] = {
    {"type", stringGetter<::Event, WrapperTypes::Event, &::Event::type, NullStringAs::emptyString>, nullptr, 0, 0, 0, 0},
    {"target", V8EventCustom::targetAttrGetter, nullptr, 0, 0, 0, 0},
    {"currentTarget", V8EventCustom::currentTargetAttrGetter, nullptr, 0, 0, 0, 0},
    {"eventPhase", intGetter<::Event, WrapperTypes::Event, &::Event::eventPhase>, nullptr, 0, 0, 0, 0},
    {"bubbles", V8EventCustom::flagGetter<&::Event::bubbles>, nullptr, 0, 0, 0, 0},
    {"cancelable", V8EventCustom::flagGetter<&::Event::cancelable>, nullptr, 0, 0, 0, 0},
    {"timeStamp", V8EventCustom::timeStampAttrGetter, nullptr, 0, 0, 0, 0},
    {"srcElement", V8EventCustom::targetAttrGetter, nullptr, 0, 0, 0, 0},
    {"returnValue", V8EventCustom::returnValueAttrGetter, V8EventCustom::returnValueAttrSetter, 0, 0, 0, 0},
    {"cancelBubble", V8EventCustom::flagGetter<&::Event::cancelBubble>, V8EventCustom::cancelBubbleAttrSetter, 0, 0, 0, 0},
};
// stopPropagation and preventDefault have callbacks of their own. initEvent answers undefined and
// ignores its arguments, so it does not change the event's type or flags.
inline constexpr MethodRow kEventMethods[] = {
    {"stopPropagation", V8EventCustom::stopPropagationMethod, kDontDelete, {}},
    {"preventDefault", V8EventCustom::preventDefaultMethod, kDontDelete, {}},
    {"initEvent", fixedResultMethod<FixedValue::undefined>, kDontDelete, {}},
};
// Two groups share the table. The first three rows are phases, numbered 1 to 3 and compared with
// eventPhase; the other 16 are single bits from 1 (1 << 0) to 32768 (1 << 15), so they can be
// combined: MOUSEDOWN | KEYUP is 1 + 512 = 513. Values repeat across the groups, for instance
// AT_TARGET and MOUSEUP are both 2, so only the name tells them apart.
inline constexpr ConstantRow kEventConstants[] = {
    {"CAPTURING_PHASE", 1}, {"AT_TARGET", 2},   {"BUBBLING_PHASE", 3}, {"MOUSEDOWN", 1},    {"MOUSEUP", 2},
    {"MOUSEOVER", 4},       {"MOUSEOUT", 8},    {"MOUSEMOVE", 16},     {"MOUSEDRAG", 32},   {"CLICK", 64},
    {"DBLCLICK", 128},      {"KEYDOWN", 256},   {"KEYUP", 512},        {"KEYPRESS", 1024},  {"DRAGDROP", 2048},
    {"FOCUS", 4096},        {"BLUR", 8192},     {"SELECT", 16384},     {"CHANGE", 32768},
};

// An array even for a single row, because the constants slot takes a table.
inline constexpr ConstantRow kEventExceptionConstants[] = {
    {"UNSPECIFIED_EVENT_TYPE_ERR", 0},
};

// All three are read-only and come straight from the exception object through member pointers. A
// null name or message reads as "", so script gets a string either way.
inline constexpr AttributeRow kEventExceptionAttributes[] = {
    {"code", intGetter<EventException, WrapperTypes::EventException, &EventException::code>, nullptr, 0, 0, 0, 0},
    {"name", stringGetter<EventException, WrapperTypes::EventException, &EventException::name, NullStringAs::emptyString>, nullptr, 0, 0, 0, 0},
    {"message", stringGetter<EventException, WrapperTypes::EventException, &EventException::message, NullStringAs::emptyString>, nullptr, 0, 0, 0, 0},
};
// The text is always empty; name and message are not joined into it. This is the one method here
// that also has kDontEnum, so it stays out of for-in loops; the flags are bits and are combined
// with |.
inline constexpr MethodRow kEventExceptionMethods[] = {
    {"toString", fixedResultMethod<FixedValue::emptyString>, kDontEnum | kDontDelete, {}},
};

// The count is read from the list itself, unlike item below, which has a fixed answer.
inline constexpr AttributeRow kFileListAttributes[] = {
    {"length", intGetter<FileList, WrapperTypes::FileList, &FileList::length>, nullptr, 0, 0, 0, 0},
};
// Answers null for every index, including one below length, so script cannot get at an entry
// through this method.
inline constexpr MethodRow kFileListMethods[] = {
    {"item", fixedResultMethod<FixedValue::null>, kDontDelete, {}},
};

// Dividing by the size of element 0 gives the row count without naming the row type, so the same
// expression works for attribute, method and constant tables.
static_assert(sizeof(kEventAttributes) / sizeof(kEventAttributes[0]) == 10, "Event attributes");
static_assert(sizeof(kEventMethods) / sizeof(kEventMethods[0]) == 3, "Event methods");
static_assert(sizeof(kEventConstants) / sizeof(kEventConstants[0]) == 19, "Event constants");
// Covers all three tables of the interface in one assert. A failure does not say which is off, so
// check 3 attributes, 1 method and 1 constant in turn.
static_assert(sizeof(kEventExceptionAttributes) / sizeof(kEventExceptionAttributes[0]) == 3 &&
                  sizeof(kEventExceptionMethods) / sizeof(kEventExceptionMethods[0]) == 1 &&
                  sizeof(kEventExceptionConstants) / sizeof(kEventExceptionConstants[0]) == 1,
              "EventException rows");
static_assert(sizeof(kFileListAttributes) / sizeof(kFileListAttributes[0]) == 1 &&
                  sizeof(kFileListMethods) / sizeof(kFileListMethods[0]) == 1,
              "FileList rows");

// All three tables are filled here. The constants go last, after the methods.
inline constexpr InterfaceMembers kEventMembers = {nullptr, kEventAttributes, kEventMethods, kEventConstants};
inline constexpr InterfaceMembers kEventExceptionMembers = {nullptr, kEventExceptionAttributes, kEventExceptionMethods,
                                                            kEventExceptionConstants};
// FileList has no constants, hence the empty last slot.
inline constexpr InterfaceMembers kFileListMembers = {nullptr, kFileListAttributes, kFileListMethods, {}};

}  // namespace WebCore
