/*
 * Hands out shared primitive values, so that equal small integers, keywords and colours can use
 * one object. All of them live in a single Caches block that the first lookup makes, and a lookup
 * that finds its slot empty fills it. Nothing here takes a lock, so the calls must stay on one
 * thread. After release() the next lookup starts again with an empty block.
 */
#include "css/CSSValueCaches.h"

#include <cmath>
#include <unordered_map>

#include "css/CSSNameIds.h"

namespace {
struct Caches {
    CountedPtr<CSSPrimitiveValue> integers[CSSValueCaches::cachedIntegerUnits][CSSValueCaches::cachedIntegerLimit];
    CountedPtr<CSSPrimitiveValue> identifiers[lastCSSValueKeyword + 1];
    CountedPtr<CSSPrimitiveValue> transparent;
    CountedPtr<CSSPrimitiveValue> white;
    std::unordered_map<uint32_t, CountedPtr<CSSPrimitiveValue>> colors;
    String attrPrefix;
};

// Null before the first lookup and again after release(). colorMapSize() tests it directly, so
// asking for the size does not make the block.
Caches* caches;

Caches& theCaches() {
    if (!caches)
        caches = new Caches;
    return *caches;
}

// Answers the slot itself by reference. The public functions return by value, so the caller gets a
// reference of its own while the cache keeps one.
template <typename Make>
CountedPtr<CSSPrimitiveValue>& fill(CountedPtr<CSSPrimitiveValue>& slot, Make make) {
    if (!slot)
        slot = make();
    return slot;
}
}  // namespace

// Negative zero compares equal to zero but prints "-0": it never shares the cached zero.
CountedPtr<CSSPrimitiveValue> CSSValueCaches::number(double number, CSSPrimitiveValue::UnitTypes unit) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast to int below. 127.5 passes here, is cut to 127, and is refused by the comparison with
    // the original number.
    if (unit < 0 || unit >= cachedIntegerUnits || !(number >= 0 && number < cachedIntegerLimit))
        return nullptr;
    if (std::signbit(number))
        return nullptr;
    int integer = static_cast<int>(number);
    if (integer != number)
        return nullptr;
    return fill(theCaches().integers[unit][integer],
                [&] { return adoptRef(new CSSPrimitiveValue(number, unit)); });
}

CountedPtr<CSSPrimitiveValue> CSSValueCaches::identifier(int id) {
    if (id < 0 || id > lastCSSValueKeyword)
        return nullptr;
    return fill(theCaches().identifiers[id], [&] {
        return adoptRef(new CSSPrimitiveValue(CSSPrimitiveValue::CSS_IDENT, static_cast<uint32_t>(id)));
    });
}

CountedPtr<CSSPrimitiveValue> CSSValueCaches::color(uint32_t argb) {
    auto make = [&] { return adoptRef(new CSSPrimitiveValue(CSSPrimitiveValue::CSS_RGBCOLOR, argb)); };
    Caches& all = theCaches();
    // Colours 0 and 0xFFFFFFFF have slots of their own: clearing the map does not drop them and
    // colorMapSize() does not count them.
    if (argb == 0)
        return fill(all.transparent, make);
    if (argb == 0xFFFFFFFF)
        return fill(all.white, make);
    auto found = all.colors.find(argb);
    if (found != all.colors.end())
        return found->second;
    // A full map is emptied whole: with 512 colours held, the next new one leaves a map of one
    // entry. Values handed out earlier live on through their holders' references.
    if (all.colors.size() >= colorMapLimit)
        all.colors.clear();
    CountedPtr<CSSPrimitiveValue> value = make();
    all.colors.emplace(argb, value);
    return value;
}

unsigned CSSValueCaches::colorMapSize() {
    return caches ? static_cast<unsigned>(caches->colors.size()) : 0;
}

const String& CSSValueCaches::attrPrefix() {
    String& prefix = theCaches().attrPrefix;
    if (prefix.isNull())
        prefix = String("attr(");
    return prefix;
}

void CSSValueCaches::release() {
    // Deleting null does nothing, so a repeated call is harmless. A reference obtained from
    // attrPrefix() dies here and must not be kept across the call.
    delete caches;
    caches = nullptr;
}
