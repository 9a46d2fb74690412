// Stand-in for the fragment parser until the HTML tree builder parses fragments: the markup
// becomes one text node of the fragment (nothing for empty markup).
#pragma once

#include "platform/String.h"

class DocumentFragment;

void parseHTMLDocumentFragment(const String& markup, DocumentFragment* fragment);
