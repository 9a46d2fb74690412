// The document's style sheets: the element sheet, the list rebuilt from the style elements,
// and the style elements in document order, each at most once.
#include "css/CSSStyleSheet.h"
#include "css/StyleSheetList.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/StringBuilder.h"
#include "html/HTMLNames.h"

CSSStyleSheet* Document::elementSheet()
{
    if (!m_elementSheet)
        m_elementSheet = CSSStyleSheet::create(this, m_baseURL.string(), ParsedURL(), String());
    return m_elementSheet.get();
}

void Document::releaseStyleSheets()
{
    if (m_elementSheet)
        m_elementSheet->clearOwnerNode();
    m_elementSheet = nullptr;
    m_styleSheetList->clearDocument();
    m_styleSheetList->destroy();
}

void Document::addStyleSheetNode(Node* node, bool createdByParser)
{
    if ((createdByParser && body()) || m_styleSheetCandidates.isEmpty()) {
        m_styleSheetCandidates.append(node);
        return;
    }
    for (size_t i = m_styleSheetCandidates.size(); i > 0; --i) {
        if (m_styleSheetCandidates[i - 1]->compareDocumentPosition(node) == DOCUMENT_POSITION_FOLLOWING) {
            m_styleSheetCandidates.insert(i, node);
            return;
        }
    }
    m_styleSheetCandidates.insert(0, node);
}

void Document::removeStyleSheetNode(Node* node)
{
    for (size_t i = 0; i < m_styleSheetCandidates.size(); ++i) {
        if (m_styleSheetCandidates[i] == node) {
            m_styleSheetCandidates.remove(i);
            return;
        }
    }
}

namespace {

String styleText(const Node* element)
{
    StringBuilder text;
    text.append(String(""));
    for (Node* child = element->firstChild(); child; child = child->nextSibling()) {
        if (child->nodeType() == Node::TEXT_NODE || child->nodeType() == Node::CDATA_SECTION_NODE)
            text.append(child->nodeValue());
    }
    return text.toString();
}

}  // namespace

void Document::styleSheetsChanged()
{
    Vector<CountedPtr<StyleSheet>> sheets;
    // A sheet that parses may notify again; the nodes are read from a copy.
    Vector<Node*> nodes = m_styleSheetCandidates;
    for (Node* node : nodes) {
        if (!node->isHTMLElement() || node->localName() != HTMLNames::styleTag().localName())
            continue;
        CSSStyleSheet* sheet = static_cast<Element*>(node)->sheet();
        if (!sheet)
            continue;
        // The text is parsed again only when it changed since the sheet last read it.
        String text = styleText(node);
        if (!text.isEmpty() && text != sheet->parsedText())
            sheet->parseString(text, true);
        sheets.append(sheet);
    }
    m_styleSheetList->swap(sheets);
}
