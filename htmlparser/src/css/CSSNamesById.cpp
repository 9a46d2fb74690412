/*
 * Maps ids back to names by table lookup: property ids are rebased to zero, keyword ids index
 * directly.
 */
#include "css/CSSNameTables.h"
#include "css/CSSNames.h"

const char* cssPropertyName(int id) {
    if (id < firstCSSProperty || id > lastCSSProperty)
        return nullptr;
    return cssPropertyNameTable[id - firstCSSProperty];
}

const char* cssValueKeywordName(int id) {
    if (id < 1 || id > lastCSSValueKeyword)
        return nullptr;
    return cssValueKeywordNameTable[id];
}
