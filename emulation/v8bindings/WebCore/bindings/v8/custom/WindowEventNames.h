// The event type of an on-event name: the name without its first two characters ("on"), with the
// "webkit" animation and transition names spelled out by their last character.
#pragma once

#include "platform/String.h"

namespace WebCore {

String eventNameFromAttributeName(const String& name);

}  // namespace WebCore
