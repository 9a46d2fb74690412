// The wrappers that the parser's entry points put around a text to reach their start production.
#pragma once

#include <cstddef>

struct CSSEntryWrapper {
    const char* name;  // "sheet", "rule", "value", "selector", "media"
    const char* prefix;
    const char* suffix;
};

const CSSEntryWrapper& cssSheetEntry();
const CSSEntryWrapper& cssRuleEntry();
const CSSEntryWrapper& cssValueEntry();
const CSSEntryWrapper& cssSelectorEntry();
const CSSEntryWrapper& cssMediaQueryEntry();

// The wrapper of that name, or null.
const CSSEntryWrapper* findCSSEntryWrapper(const char* name);
