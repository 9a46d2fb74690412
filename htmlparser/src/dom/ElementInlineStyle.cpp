/*
 * Builds the declaration once, sets it up fully and then hands out the same object; parsing is
 * strict only for HTML elements in documents whose mode is not Compat.
 */
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSStyleSheet.h"
#include "dom/Document.h"
#include "dom/Element.h"

CSSMutableStyleDeclaration* Element::inlineStyleDeclaration()
{
    if (m_inlineStyle)
        return m_inlineStyle.get();
    m_inlineStyle = CSSMutableStyleDeclaration::create();
    m_inlineStyle->setParent(document()->elementSheet());
    m_inlineStyle->setStrictParsing(isHTMLElement() && document()->parseMode() != Document::Compat);
    m_inlineStyle->setInlineStyle();
    return m_inlineStyle.get();
}
