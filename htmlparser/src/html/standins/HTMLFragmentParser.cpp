/*
 * Adds non-empty markup to the fragment as one text node, unparsed, and ignores the exception
 * code.
 */
#include "html/standins/HTMLFragmentParser.h"

#include "dom/Document.h"
#include "dom/DocumentFragment.h"
#include "dom/Text.h"

void parseHTMLDocumentFragment(const String& markup, DocumentFragment* fragment)
{
    if (markup.isEmpty())
        return;
    ExceptionCode ec = 0;
    fragment->appendChild(fragment->document()->createTextNode(markup), ec);
}
