// The value text of cssdump's declaration lines.
#pragma once

#include <string>

class CSSValue;

// A list's items joined by its separator; any other value's cssText in UTF-8, or where that
// text is null: "#aarrggbb" for an RGB colour, "rect(T R B L)" for a rectangle, "U+from-to" for
// a unicode range, and "null" for anything else.
std::string describeValue(const CSSValue*);
