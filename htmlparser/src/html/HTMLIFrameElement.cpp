/*
 * Pairs a count on insertion with an uncount on removal, both made only in an HTML document and
 * before the base class runs.
 */
#include "html/HTMLIFrameElement.h"

#include "html/HTMLDocument.h"

void HTMLIFrameElement::insertedIntoDocument()
{
    if (document()->isHTMLDocument())
        static_cast<HTMLDocument*>(document())->countItemId(m_frameName);
    HTMLFrameElementBase::insertedIntoDocument();
}

void HTMLIFrameElement::removedFromDocument()
{
    if (document()->isHTMLDocument())
        static_cast<HTMLDocument*>(document())->uncountItemId(m_frameName);
    HTMLFrameElementBase::removedFromDocument();
}
