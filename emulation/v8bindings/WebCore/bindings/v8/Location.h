// The parts of the page's URL that the location object answers, taken anew from the frame's
// document on every call. A location without frame answers the null String for every part.
#pragma once

#include "platform/ParsedURL.h"
#include "platform/String.h"

namespace WebCore {

class FrameBoundObject;

namespace Location {

// The document's recorded URL when it is valid, else the blank URL; the blank URL without frame.
ParsedURL url(const FrameBoundObject& location);
String href(const FrameBoundObject& location);
String protocol(const FrameBoundObject& location);
String host(const FrameBoundObject& location);
String hostname(const FrameBoundObject& location);
String port(const FrameBoundObject& location);
String pathname(const FrameBoundObject& location);
String search(const FrameBoundObject& location);
// Gives the frame's document the URL parsed from the text; nothing without frame or document.
void replaceURL(const FrameBoundObject& location, const String& url);

}  // namespace Location
}  // namespace WebCore
