/*
 * Resolves the name a script uses for a style property to a CSS property id. cssPropertyInfo first
 * asks its cache, then has buildCSSPropertyName drop or keep a prefix and turn capitals into
 * hyphens, and looks the result up among the known CSS names. splitImportant stands apart and
 * works on values.
 */
#include "WebCore/bindings/v8/CSSPropertyNameConversion.h"

#include <string>
#include <unordered_map>

#include "css/CSSNames.h"
#include "platform/StaticObject.h"
#include "platform/Vector.h"

namespace WebCore {

namespace {

bool isASCIIUpper(Utf16Unit unit) { return unit >= u'A' && unit <= u'Z'; }
Utf16Unit toASCIILower(Utf16Unit unit) { return isASCIIUpper(unit) ? static_cast<Utf16Unit>(unit + (u'a' - u'A')) : unit; }

typedef std::unordered_map<std::u16string, CSSPropertyInfo> PropertyNameCache;
PropertyNameCache* propertyNameCacheSlot = nullptr;

PropertyNameCache& propertyNameCache() { return staticObject(propertyNameCacheSlot); }

}  // namespace

bool hasCSSPropertyNamePrefix(const String& name, const char* lowerPrefix) {
    const unsigned length = name.length();
    unsigned i = 0;
    for (; lowerPrefix[i]; ++i) {
        if (i >= length)
            return false;
        // Only the first unit is folded, so WebkitTransform matches "webkit" but WEBKITTransform
        // does not.
        const Utf16Unit unit = i == 0 ? toASCIILower(name[i]) : name[i];
        if (unit != static_cast<unsigned char>(lowerPrefix[i]))
            return false;
    }
    // Neither "css" nor "cssfloat" has a capital after the prefix, so both are treated as
    // unprefixed names.
    return i < length && isASCIIUpper(name[i]);
}

String buildCSSPropertyName(const String& scriptName, bool& hadPixelOrPosPrefix) {
    hadPixelOrPosPrefix = false;
    const unsigned length = scriptName.length();
    if (!length)
        return String();
    Vector<Utf16Unit> built;
    unsigned i = 0;
    if (hasCSSPropertyNamePrefix(scriptName, "css")) {
        i = 3;
    } else if (hasCSSPropertyNamePrefix(scriptName, "pixel")) {
        i = 5;
        hadPixelOrPosPrefix = true;
    } else if (hasCSSPropertyNamePrefix(scriptName, "pos")) {
        i = 3;
        hadPixelOrPosPrefix = true;
    } else if (hasCSSPropertyNamePrefix(scriptName, "webkit") || hasCSSPropertyNamePrefix(scriptName, "khtml") ||
               hasCSSPropertyNamePrefix(scriptName, "apple")) {
        // Index i stays 0 here, so the vendor prefix is kept behind a hyphen: webkitTransform
        // becomes -webkit-transform.
        built.append(u'-');
    } else if (isASCIIUpper(scriptName[0])) {
        return String();
    }
    // The first unit gets no hyphen even when it is a capital: cssFloat starts at the F and gives
    // float. A matched prefix guarantees that this unit exists.
    built.append(toASCIILower(scriptName[i]));
    for (++i; i < length; ++i) {
        const Utf16Unit unit = scriptName[i];
        if (isASCIIUpper(unit))
            built.append(u'-');
        built.append(toASCIILower(unit));
    }
    return String::adopt(built);
}

std::optional<CSSPropertyInfo> cssPropertyInfo(const String& scriptName) {
    const unsigned length = scriptName.length();
    // Every unit past a five-unit prefix builds at least one unit of the CSS name.
    if (!length || (length > 5 && length - 5 > maxCSSPropertyNameLength))
        return std::nullopt;
    PropertyNameCache& cache = propertyNameCache();
    std::u16string key(scriptName.characters(), length);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    bool hadPixelOrPosPrefix = false;
    const String built = buildCSSPropertyName(scriptName, hadPixelOrPosPrefix);
    const int id = built.isNull() ? 0 : cssPropertyID(built);
    if (!id)
        return std::nullopt;
    // Only resolved names get this far, so asking for unknown names does not make the cache grow.
    const CSSPropertyInfo info = {id, hadPixelOrPosPrefix};
    cache.emplace(std::move(key), info);
    return info;
}

ImportantSplit splitImportant(const String& text) {
    const int k = text.find("!important", 0, false);
    if (k < 0)
        return {text, false};
    // Index 0 is handled apart because k - 1 would wrap to a huge unsigned count. For "red
    // !important" k is 4 and the three units "red" are kept.
    if (k == 0)
        return {text, true};
    return {text.left(static_cast<unsigned>(k - 1)), true};
}

}  // namespace WebCore
