/*
 * Holds the fixed table of entry names and their wrappers. The accessors pick rows by position, so
 * reordering kEntries means changing them too, while findCSSEntryWrapper compares names exactly,
 * case included.
 */
#include "css/parser/CSSTokenizerEntries.h"

#include <cstring>

namespace {

// With the value row, the text red becomes "@-webkit-value{red} ".
const CSSEntryWrapper kEntries[] = {
    {"sheet", "", ""},
    {"rule", "", ""},
    {"value", "@-webkit-value{", "} "},
    {"selector", "@-webkit-selector{", "}"},
    {"media", "@-webkit-mediaquery ", "} "},
};

}  // namespace

const CSSEntryWrapper& cssSheetEntry() {
    return kEntries[0];
}
const CSSEntryWrapper& cssRuleEntry() {
    return kEntries[1];
}
const CSSEntryWrapper& cssValueEntry() {
    return kEntries[2];
}
const CSSEntryWrapper& cssSelectorEntry() {
    return kEntries[3];
}
const CSSEntryWrapper& cssMediaQueryEntry() {
    return kEntries[4];
}

const CSSEntryWrapper* findCSSEntryWrapper(const char* name) {
    for (const CSSEntryWrapper& entry : kEntries) {
        if (!std::strcmp(entry.name, name))
            return &entry;
    }
    return nullptr;
}
