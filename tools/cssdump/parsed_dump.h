// cssdump's parsed modes: the text through one entry point of the CSS parser, in an HTML
// document, and what came out of it.
#pragma once

#include <string>

#include "platform/String.h"

struct ParsedDumpOptions {
    bool strict = true;
    // Declaration records after each rule and the document's flags at the end.
    bool detail = false;
};

// Each top-level rule's cssText on its own line.
void dumpSheet(const String& text, const ParsedDumpOptions&);
// "true" or "false", then the new declaration's cssText.
void dumpValue(const std::string& property, const String& text, const ParsedDumpOptions&);
// The selector list's text, or "(empty)".
void dumpSelector(const String& text, const ParsedDumpOptions&);
// "true" or "false".
void dumpMedia(const String& text, const ParsedDumpOptions&);
