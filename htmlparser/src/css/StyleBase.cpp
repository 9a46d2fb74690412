/*
 * Follows and maintains the upward links of the CSS object tree. setParent stores the parent's
 * shared StyleLink instead of a counted reference, so a child does not keep its parent alive; the
 * parent's destructor empties that link, and parent() then answers null. The lookups and the
 * change notices climb through parent(), while baseURL goes from sheet to sheet until one step
 * yields a URL.
 */
#include "css/StyleBase.h"

#include "css/CSSStyleSheet.h"
#include "dom/Document.h"

StyleBase::~StyleBase()
{
    if (m_self)
        m_self->clear();
}

void StyleBase::checkLoaded()
{
    if (StyleBase* up = parent())
        up->checkLoaded();
}

void StyleBase::setParent(StyleBase* parent)
{
    if (!parent) {
        m_parent = nullptr;
        return;
    }
    // The cell is made for the first child and shared by later ones, so the destructor has a
    // single place to clear.
    if (!parent->m_self)
        parent->m_self = adoptRef(new StyleLink(parent));
    m_parent = parent->m_self;
}

StyleBase* StyleBase::parentRule() const
{
    StyleBase* up = parent();
    return up && up->isRule() ? up : nullptr;
}

StyleSheet* StyleBase::stylesheet()
{
    for (StyleBase* object = this; object; object = object->parent()) {
        if (object->isStyleSheet())
            return static_cast<StyleSheet*>(object);
    }
    return nullptr;
}

CSSStyleSheet* StyleBase::enclosingCSSStyleSheet() const
{
    // Starts one step above this object, unlike stylesheet(), so a sheet does not find itself.
    for (StyleBase* object = parent(); object; object = object->parent()) {
        if (object->isCSSStyleSheet())
            return static_cast<CSSStyleSheet*>(object);
    }
    return nullptr;
}

StyleBase* StyleBase::topmost()
{
    StyleBase* object = this;
    while (StyleBase* up = object->parent())
        object = up;
    return object;
}

void StyleBase::noteEditBelowSheet()
{
    StyleBase* top = topmost();
    if (top->isCSSStyleSheet())
        static_cast<CSSStyleSheet*>(top)->noteEdit();
}

void StyleBase::notifyDocumentOfChange()
{
    StyleBase* top = topmost();
    // A tree whose top is a detached rule or declaration has no document to tell.
    if (!top->isCSSStyleSheet())
        return;
    CSSStyleSheet* sheet = static_cast<CSSStyleSheet*>(top);
    sheet->noteEdit();
    if (Document* document = sheet->document())
        document->styleSheetsChanged();
}

ParsedURL StyleBase::baseURL() const
{
    const StyleSheet* sheet = const_cast<StyleBase*>(this)->stylesheet();
    if (!sheet)
        return ParsedURL();
    if (!sheet->sheetBaseURL().string().isNull())
        return sheet->sheetBaseURL();
    // The parent may be a rule; its own baseURL() then starts from the sheet around it.
    if (StyleBase* up = sheet->parent())
        return up->baseURL();
    if (Node* owner = sheet->ownerNode())
        return owner->document()->baseURI();
    return ParsedURL();
}
