#include "WebCore/bindings/v8/custom/WindowEventNames.h"

namespace WebCore {

String eventNameFromAttributeName(const String& name) {
    String rest = name.length() > 2 ? name.substring(2) : String("");
    if (rest[0] != 'w' || rest.isEmpty())
        return rest;
    switch (rest[rest.length() - 1]) {
    case 't':
        return String("webkitAnimationStart");
    case 'n':
        return String("webkitAnimationIteration");
    case 'd':
        // Past the end reads as no character.
        return String(rest[6] == 'a' ? "webkitAnimationEnd" : "webkitTransitionEnd");
    default:
        return rest;
    }
}

}  // namespace WebCore
