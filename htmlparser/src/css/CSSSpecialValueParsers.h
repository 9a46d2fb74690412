// Special parsers that value rules name: each reads the parser's current value list for
// the rule's property and adds what it parsed, answering whether the value was accepted.
#pragma once

#include "css/CSSValueRule.h"

bool parseBorderSpacingProperty(CSSParser&, const CSSValueRule&, bool important);
// Reads the current token without a null test, so the list must not be at its end. The column
// span, line clamp, list style image, perspective and text decoration parsers have the same
// precondition.
bool parseClipProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseColorProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseColumnSpanProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseContentProperty(CSSParser&, const CSSValueRule&, bool important);
// Inside a shorthand it takes a single radius and leaves the tokens after it to the caller.
bool parseCornerRadiusProperty(CSSParser&, const CSSValueRule&, bool important);
// Adds a comma-separated list when images were given and a bare identifier when not, so readers
// must handle both forms.
bool parseCursorProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFillLayersProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFillShorthandProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFontFaceListProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFontFamilyProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFontProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseFourValuesProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseLineClampProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseListStyleImageProperty(CSSParser&, const CSSValueRule&, bool important);
// Takes exactly one value outside a shorthand, where border spacing takes one or two.
bool parseOverflowProperty(CSSParser&, const CSSValueRule&, bool important);
bool parsePageProperty(CSSParser&, const CSSValueRule&, bool important);
bool parsePerspectiveProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseShorthandProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseSizeProperty(CSSParser&, const CSSValueRule&, bool important);
// Passes on neither the rule nor the importance, and the unicode range parser does likewise.
bool parseSrcProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseTextDecorationProperty(CSSParser&, const CSSValueRule&, bool important);
bool parseUnicodeRangeProperty(CSSParser&, const CSSValueRule&, bool important);
