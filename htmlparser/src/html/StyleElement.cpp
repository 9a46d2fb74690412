/*
 * Owns a style element's sheet and decides when it is made anew from the child nodes. Insertion
 * makes a new sheet, while process() and renewHeldSheet() go through renewSheet(), which may keep
 * the present one. All of them meet in createSheet(), which drops the old sheet, checks the type
 * and notifies the document.
 */
#include "html/StyleElement.h"

#include <algorithm>

#include "css/CSSStyleSheet.h"
#include "dom/Document.h"
#include "dom/Element.h"

namespace {

bool parsesStrictly(const Document* document)
{
    return document->parseMode() != Document::Compat;
}

}  // namespace

StyleElement::~StyleElement()
{
    releaseSheet();
}

void StyleElement::releaseSheet()
{
    // A script may keep the sheet: it must not read the element after this.
    if (m_sheet)
        m_sheet->clearOwnerNode();
    m_sheet = nullptr;
}

String StyleElement::sheetText(const Element* element)
{
    // Shared by both passes below: the copy must visit the same nodes as the count, or it would
    // not fill the body exactly.
    auto contributes = [](const Node* child) {
        return child->nodeType() == Node::TEXT_NODE || child->nodeType() == Node::CDATA_SECTION_NODE
            || child->nodeType() == Node::COMMENT_NODE;
    };
    uint64_t length = 0;
    for (Node* child = element->firstChild(); child; child = child->nextSibling()) {
        if (contributes(child))
            length += child->nodeValue().length();
    }
    // Null means too long, unlike "" for no text; the callers then leave the present sheet alone.
    if (length > StringData::kMaxLength)
        return String();
    if (!length)
        return String("");
    Utf16Unit* units;
    String text = String::adoptBody(StringData::createUninitialized(length, units));
    for (Node* child = element->firstChild(); child; child = child->nextSibling()) {
        if (!contributes(child))
            continue;
        // The local keeps the characters alive during the copy. With children "a{" and "}" the
        // body has 3 units, and the second copy starts at unit 2.
        const String value = child->nodeValue();
        std::copy_n(value.characters(), value.length(), units);
        units += value.length();
    }
    return text;
}

void StyleElement::insertedIntoDocument(Document*, Element* element)
{
    const String text = sheetText(element);
    if (!text.isNull())
        createSheet(element, text);
}

void StyleElement::process(Element* element)
{
    if (element && element->inDocument())
        renewSheet(element);
}

void StyleElement::renewHeldSheet(Element* element)
{
    if (m_sheet)
        renewSheet(element);
}

void StyleElement::renewSheet(Element* element)
{
    String text = sheetText(element);
    if (text.isNull())
        return;
    // A sheet holding just what a new one would parse from this text stays: the text is not
    // parsed twice. One that also holds an earlier text's rules or a script's edits is made anew.
    if (m_sheet && hasCSSType() && m_sheet->holdsOnlyRulesOf(text, parsesStrictly(element->document())))
        return;
    createSheet(element, text);
}

bool StyleElement::hasCSSType() const
{
    const String type = this->type();
    // The whole value must match, so a type with parameters after "text/css" gets no sheet.
    return type.isEmpty() || equalIgnoringCase(type, "text/css");
}

void StyleElement::createSheet(Element* element, const String& text)
{
    Document* document = element->document();
    // Tested before releaseSheet() clears the pointer. When the type is no longer CSS, this is the
    // only notice that the old sheet went.
    if (m_sheet)
        document->styleElementChanged();
    releaseSheet();
    if (!hasCSSType())
        return;
    m_sheet = CSSStyleSheet::create(element, String(), ParsedURL(), document->inputEncoding());
    document->styleElementChanged();
    m_sheet->parseString(text, parsesStrictly(document));
}

CSSStyleSheet* StyleElement::sheet(Element* element)
{
    // A sheet made on demand is parsed from a null string, not from the element's children. The
    // result stays null when the type is not CSS.
    if (!m_sheet)
        createSheet(element, String());
    return m_sheet.get();
}
