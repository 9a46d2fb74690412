/*
 * Finds the rule row of a property and tests keywords against it. Rows hold offsets and counts
 * into shared keyword and longhand pools, so a row means something only together with those
 * tables.
 */
#include "css/CSSValueRule.h"

#include <algorithm>

#include "css/CSSSpecialValueParsers.h"
#include "css/CSSValueRuleTable.h"

namespace {
// Both ends belong to the range, so a single keyword is a range whose first and last are equal.
bool inRanges(const CSSKeywordRange* ranges, unsigned count, int id) {
    for (unsigned i = 0; i < count; ++i) {
        if (id >= ranges[i].first && id <= ranges[i].last)
            return true;
    }
    return false;
}
}  // namespace

const CSSValueRule* CSSValueRule::forProperty(int propertyID) {
    const CSSValueRule* end = rows + cssValueRuleCount;
    // The binary search needs the rows in ascending order of property. For a property without a
    // row it stops at the next higher one or at the end, which the test below turns into null.
    const CSSValueRule* row = std::lower_bound(rows, end, propertyID,
        [](const CSSValueRule& rule, int id) { return rule.property < id; });
    return row != end && row->property == propertyID ? row : nullptr;
}

unsigned CSSValueRule::count() {
    return cssValueRuleCount;
}

bool CSSValueRule::acceptsKeyword(int id, bool strict) const {
    // Id 0 stands for no keyword, so it is refused even here.
    if (acceptsAnyKeyword)
        return id > 0;
    return inRanges(cssValueRuleKeywords + keywordsBegin, keywordCount, id)
        || (!strict && inRanges(cssValueRuleKeywords + quirksBegin, quirksCount, id));
}

const short* CSSValueRule::longhands() const {
    // Points at the first longhand only; readers must stop after longhandCount entries.
    return cssValueRuleLonghands + longhandsBegin;
}
