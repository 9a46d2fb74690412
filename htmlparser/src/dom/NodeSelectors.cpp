/*
 * Parses selector text and answers it with one element or a static list. Both entry points go
 * through parseSelectors first, so the later steps can count on a list that is not empty.
 * loneIdSelector then decides the route: a single id selector can be answered from the document's
 * id lookup, with isWithin confining the result to the node's subtree, and other lists take a walk
 * below the node.
 */
#include <vector>

#include "css/CSSParser.h"
#include "css/CSSSelectorList.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/StaticNodeList.h"

// Parses the text for the node's document; false with the syntax error for an empty or refused text.
static bool parseSelectors(Node* node, const String& selectors, CSSSelectorList& list, ExceptionCode& ec)
{
    if (!selectors.isEmpty()) {
        Document* document = node->document();
        CSSParser parser(document->parseMode() != Document::Compat);
        parser.parseSelector(selectors, document, list);
    }
    // One test covers both failures, because empty text never reaches the parser and leaves the
    // list as it was. The exception code is written only here, so success leaves the caller's
    // value alone.
    if (list.isEmpty()) {
        ec = SYNTAX_ERR;
        return false;
    }
    return true;
}

// The id of a list that is one id selector, looked up in the id map while not in quirks mode.
static const CSSSelector* loneIdSelector(Node* node, const CSSSelectorList& list)
{
    const CSSSelector* first = list.first();
    if (node->document()->parseMode() == Document::Compat || !node->inDocument())
        return nullptr;
    // The first selector must also be the last: "#a, #b" begins with an id but does not qualify,
    // since one lookup could not answer for both.
    return first->isLastInSelectorList() && first->match() == CSSSelector::Id ? first : nullptr;
}

static bool isWithin(Element* element, Node* node)
{
    // A document node needs no ancestor check for an element found through its own id lookup; for
    // other nodes the element must be a descendant, so the node itself does not count.
    return element && (node->nodeType() == Node::DOCUMENT_NODE || element->isDescendantOf(node));
}

Element* Node::querySelector(const String& selectors, ExceptionCode& ec)
{
    CSSSelectorList list;
    if (!parseSelectors(this, selectors, list, ec))
        return nullptr;
    if (const CSSSelector* id = loneIdSelector(this, list)) {
        Element* element = document()->getElementById(id->value());
        return isWithin(element, this) ? element : nullptr;
    }
    for (Node* node = firstChild(); node; node = node->traverseNextNode(this)) {
        if (node->isElementNode())
            return static_cast<Element*>(node);
    }
    return nullptr;
}

static CountedPtr<NodeList> createSelectorNodeList(Node* root, const CSSSelectorList& list)
{
    StaticNodeList::Nodes nodes;
    const CSSSelector* id = loneIdSelector(root, list);
    // The id lookup yields at most one element, so an id that several elements share cannot take
    // this route.
    if (id && !root->document()->hasDuplicateId(id->value())) {
        nodes.reserve(16);
        Element* element = root->document()->getElementById(id->value());
        if (isWithin(element, root))
            nodes.emplace_back(element);
    } else {
        for (Node* node = root->firstChild(); node; node = node->traverseNextNode(root)) {
            if (node->isElementNode())
                nodes.emplace_back(node);
        }
    }
    return StaticNodeList::adopt(nodes);
}

CountedPtr<NodeList> Node::querySelectorAll(const String& selectors, ExceptionCode& ec)
{
    CSSSelectorList list;
    if (!parseSelectors(this, selectors, list, ec))
        return nullptr;
    return createSelectorNodeList(this, list);
}
