// The text of a CSS token: its units without the marks of its kind, escapes decoded in place.
#pragma once

#include "platform/UnicodeTypes.h"

struct CSSTokenText {
    Utf16Unit* characters;
    int length;
};

// Strips what the kind does not keep (quotes, "#", "url(" and ")", ...) and decodes escapes over
// the token's own units; the result is never longer.
CSSTokenText cssTokenText(int kind, Utf16Unit* start, int length);
