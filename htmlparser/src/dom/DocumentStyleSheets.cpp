// The document's style sheets: the element sheet, the list rebuilt from the style elements,
// and the style elements in the tree in document order, each once.
#include <atomic>

#include "css/CSSStyleSheet.h"
#include "css/StyleSheetList.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/StringBuilder.h"
#include "dom/TreeChanges.h"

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

namespace {

// Shared by the documents of every thread, so that a walk's number names one walk of one document.
std::atomic<uint64_t> walkCount{0};

bool isStyleElementOf(const Node* node, const Document* document)
{
    return node->isHTMLStyleElement() && node->document() == document;
}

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

// The list is found again only after a link or unlink of a node that may hold a style element:
// a node in it is in the tree, so it lives until a change (its removal, or its ancestor's) makes
// the list stale. The walk passes over the nodes that hold no style element.
const Vector<Node*>& Document::styleSheetNodes()
{
    if (m_styleSheetNodesLinks == TreeChanges::styleLinks())
        return m_styleSheetNodes;
    m_styleSheetNodesLinks = TreeChanges::styleLinks();
    Vector<Node*> found;
    for (Node* node = firstChild(); node;) {
        if (!node->mayHoldStyleElement()) {
            node = node->traverseNextSibling(this);
            continue;
        }
        if (isStyleElementOf(node, this))
            found.append(node);
        node = node->traverseNextNode(this);
    }
    const uint64_t previousWalk = m_styleSheetWalk;
    m_styleSheetWalk = walkCount.fetch_add(1, std::memory_order_relaxed) + 1;
    // In place before the elements hear of it: a sheet one of them makes may ask for the list.
    m_styleSheetNodes = found;
    for (Node* node : found)
        static_cast<Element*>(node)->foundByStyleSheetWalk(m_styleSheetWalk, previousWalk);
    return m_styleSheetNodes;
}

// Sheet edits notify too, but leave the list and every text as they were.
void Document::styleSheetsChanged()
{
    if (m_styleSheetsListed && m_styleSheetsLinks == TreeChanges::styleLinks() && m_styleSheetsTexts == TreeChanges::texts())
        return;
    Vector<CountedPtr<StyleSheet>> sheets;
    // A sheet that parses may notify again; the nodes are read from a copy.
    Vector<Node*> nodes = styleSheetNodes();
    for (Node* node : nodes) {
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
    // Taken after the sheets the rebuild made itself.
    m_styleSheetsListed = true;
    m_styleSheetsLinks = TreeChanges::styleLinks();
    m_styleSheetsTexts = TreeChanges::texts();
}
