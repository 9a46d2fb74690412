// Parses markup into a document fragment, as the innerHTML setter does: scripts never run.
#pragma once

#include "platform/String.h"

class DocumentFragment;

void parseHTMLDocumentFragment(const String& markup, DocumentFragment* fragment);
