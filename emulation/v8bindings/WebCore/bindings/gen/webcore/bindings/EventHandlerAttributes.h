// The 38 event-handler attributes that documents and elements share: each reads the node's
// attribute listener function (null without one) and ignores assignments, not enumerable.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8DocumentCustom.h"

namespace WebCore {

namespace eventhandlerrows {
// The name is the only thing that differs between rows. All of them share one getter, so the
// getter cannot learn from the row's callback which handler is meant and has to go by the property
// being read. The setter is present but ignoring, and kDontEnum keeps the handlers out of for-in
// loops.
constexpr AttributeRow row(const char* name) {
    return {name, V8DocumentCustom::eventHandlerAttrGetter, ignoringSetter, 0, kDefaultAccess, kDontEnum, 0};
}
}  // namespace eventhandlerrows

// Read the table left to right, then down: 19 lines of two rows make 38, with onabort at index 0,
// onerror at 13 and onselectstart at 37. Adding a name here gives it to both documents and
// elements.
inline constexpr AttributeRow kEventHandlerAttributes[] = {
    eventhandlerrows::row("onabort"),       eventhandlerrows::row("onblur"),
    eventhandlerrows::row("onchange"),      eventhandlerrows::row("onclick"),
    eventhandlerrows::row("oncontextmenu"), eventhandlerrows::row("ondblclick"),
    eventhandlerrows::row("ondrag"),        eventhandlerrows::row("ondragend"),
    eventhandlerrows::row("ondragenter"),   eventhandlerrows::row("ondragleave"),
    eventhandlerrows::row("ondragover"),    eventhandlerrows::row("ondragstart"),
    eventhandlerrows::row("ondrop"),        eventhandlerrows::row("onerror"),
    eventhandlerrows::row("onfocus"),       eventhandlerrows::row("oninput"),
    eventhandlerrows::row("onkeydown"),     eventhandlerrows::row("onkeypress"),
    eventhandlerrows::row("onkeyup"),       eventhandlerrows::row("onload"),
    eventhandlerrows::row("onmousedown"),   eventhandlerrows::row("onmousemove"),
    eventhandlerrows::row("onmouseout"),    eventhandlerrows::row("onmouseover"),
    eventhandlerrows::row("onmouseup"),     eventhandlerrows::row("onmousewheel"),
    eventhandlerrows::row("onscroll"),      eventhandlerrows::row("onselect"),
    eventhandlerrows::row("onsubmit"),      eventhandlerrows::row("onbeforecut"),
    eventhandlerrows::row("oncut"),         eventhandlerrows::row("onbeforecopy"),
    eventhandlerrows::row("oncopy"),        eventhandlerrows::row("onbeforepaste"),
    eventhandlerrows::row("onpaste"),       eventhandlerrows::row("onreset"),
    eventhandlerrows::row("onsearch"),      eventhandlerrows::row("onselectstart"),
};
// The document table relies on this number: its array of 70 has room for 30 own rows, these 38 and
// two more, so a change here has to be carried over there.
static_assert(sizeof(kEventHandlerAttributes) / sizeof(AttributeRow) == 38, "38 event-handler attributes");

}  // namespace WebCore
