// The 38 on-event attributes that documents and elements both carry: their names in row order, the
// rows they make (the shared getter, a setter that ignores, DontEnum) and the getter itself.
#pragma once

#include <v8.h>

#include <array>
#include <cstddef>

#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/BindingAdapters.h"

namespace WebCore {

// Answers the node's attribute listener for the name without its "on" (made from the element's
// attribute of that name when none exists yet, for the event attributes the element parses) as its
// script function, else null.
void nodeEventHandlerGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);
// The same for the body's own on-event rows, whose listeners any "on" attribute of their type makes.
void bodyEventHandlerGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info);

inline constexpr const char* kNodeEventHandlerNames[] = {
    "onabort",      "onblur",      "onchange",    "onclick",      "oncontextmenu", "ondblclick",  "ondrag",
    "ondragend",    "ondragenter", "ondragleave", "ondragover",   "ondragstart",   "ondrop",      "onerror",
    "onfocus",      "oninput",     "onkeydown",   "onkeypress",   "onkeyup",       "onload",      "onmousedown",
    "onmousemove",  "onmouseout",  "onmouseover", "onmouseup",    "onmousewheel",  "onscroll",    "onselect",
    "onsubmit",     "onbeforecut", "oncut",       "onbeforecopy", "oncopy",        "onbeforepaste", "onpaste",
    "onreset",      "onsearch",    "onselectstart",
};
inline constexpr size_t kNodeEventHandlerCount = sizeof(kNodeEventHandlerNames) / sizeof(kNodeEventHandlerNames[0]);
static_assert(kNodeEventHandlerCount == 38, "thirty-eight on-event attributes");

// An interface's own rows followed by the on-event rows, as one table.
template <size_t N>
constexpr std::array<AttributeRow, N + kNodeEventHandlerCount> withNodeEventHandlerRows(const AttributeRow (&own)[N]) {
    std::array<AttributeRow, N + kNodeEventHandlerCount> rows{};
    for (size_t i = 0; i < N; ++i)
        rows[i] = own[i];
    for (size_t i = 0; i < kNodeEventHandlerCount; ++i)
        rows[N + i] = {kNodeEventHandlerNames[i], nodeEventHandlerGetter, ignoringSetter, 0,
                       kDefaultAccess, kDontEnum, 0};
    return rows;
}

}  // namespace WebCore
