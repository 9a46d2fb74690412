// Property ids (1001 up) and value-keyword ids (1 up): lookups from text and back to names.
// Lookups fold ASCII case and never allocate; anything not in the tables gives 0.
#pragma once

#include "css/CSSNameIds.h"
#include "css/CSSParserString.h"
#include "platform/String.h"

int cssPropertyID(const Utf16Unit* characters, unsigned length);
inline int cssPropertyID(const String& name) { return cssPropertyID(name.characters(), name.length()); }
int cssValueKeywordID(const Utf16Unit* characters, unsigned length);

// The name as listed (mixed case for a few keywords), or null outside the id range.
const char* cssPropertyName(int id);
const char* cssValueKeywordName(int id);

// Whether the text can be written bare, as an identifier or as an unquoted url() body.
bool isPlainCSSIdentifier(const String& text);
bool isPlainCSSURL(const String& text);

// Equal lengths, and each unit, ASCII capitals lower-cased, equal to the byte of `lower`.
bool parserStringEqualsLower(const CSSParserString& text, const char* lower);
