// Writing strings, URLs and identifiers back as CSS text that reads again as the same token.
#pragma once

#include "platform/String.h"

// Single-quoted, with compact hexadecimal escapes for controls.
String quoteCSSString(const String& text);
// The text itself when it can stand bare, otherwise quoteCSSString of it.
String quoteCSSStringIfNeeded(const String& text);
String quoteCSSURLIfNeeded(const String& text);

// Selector forms: backslash escapes (hexadecimal ones end in a space); both append to `output`.
void serializeIdentifier(const String& identifier, String& output);
void serializeString(const String& text, String& output);
