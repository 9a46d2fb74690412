// Script property names of a style declaration (backgroundColor, cssFloat, pixelLeft,
// webkitTransform) turned into CSS property names and ids, and the "!important" marker split off
// an assigned value. No engine is involved: plain text in, plain results out.
#pragma once

#include <optional>

#include "platform/String.h"

namespace WebCore {

struct CSSPropertyInfo {
    int propertyID;
    bool hadPixelOrPosPrefix;
};

// The first unit (A-Z lower-cased) and the rest exactly as `lowerPrefix`, followed by a capital.
bool hasCSSPropertyNamePrefix(const String& name, const char* lowerPrefix);

// The CSS name the script name spells, or the null String when it starts with a capital and no
// prefix; sets the flag for the pixel and pos prefixes. A name of n units builds at most 2n - 1.
String buildCSSPropertyName(const String& scriptName, bool& hadPixelOrPosPrefix);

// The property the script name resolves to. Resolved names are cached until the library's static
// objects are destroyed; names that resolve to none are worked out on every call, except those
// too long to match any property, which are refused before building.
std::optional<CSSPropertyInfo> cssPropertyInfo(const String& scriptName);

// An assigned value with its "!important" marker (any case) taken off. Found at index k > 0, the
// k - 1 units before it stay (the unit just before the marker goes too); found at 0, the whole
// text stays.
struct ImportantSplit {
    String text;
    bool important;
};
ImportantSplit splitImportant(const String& text);

}  // namespace WebCore
