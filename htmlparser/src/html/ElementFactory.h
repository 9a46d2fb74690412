// Turns a tag name into a new element of the class that serves the tag; any other tag gets a
// plain HTMLElement.
#pragma once

#include "platform/CountedPtr.h"

class Document;
class HTMLElement;
class HTMLFormElement;
class QualifiedName;

namespace ElementFactory {

// Builds the tag lookup; returns 0.
int init();
// Null without a document. A local name ending in ":stroke" or ":shape" takes the class of
// "v:stroke" or "v:shape" and keeps its own name.
CountedPtr<HTMLElement> createHTMLElement(const QualifiedName& tag, Document*, HTMLFormElement* form,
                                          bool createdByParser);

}  // namespace ElementFactory
