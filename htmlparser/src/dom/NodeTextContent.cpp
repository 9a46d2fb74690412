#include <vector>

#include "dom/CharacterData.h"
#include "dom/ContainerNode.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/StringBuilder.h"
#include "dom/Text.h"
#include "html/HTMLNames.h"

static bool collectsChildText(Node::NodeType type)
{
    return type == Node::ELEMENT_NODE || type == Node::ATTRIBUTE_NODE || type == Node::ENTITY_REFERENCE_NODE
        || type == Node::ENTITY_NODE || type == Node::DOCUMENT_FRAGMENT_NODE;
}

static bool isLineBreak(const Node* node, bool convertBRsToNewlines)
{
    return convertBRsToNewlines && node->isElementNode()
        && static_cast<const Element*>(node)->tagQName().matches(HTMLNames::brTag());
}

// Walks the subtree with the document-order walk instead of recursing per level.
void Node::appendTextContent(bool convertBRsToNewlines, StringBuilder& builder) const
{
    NodeType type = nodeType();
    if (type == TEXT_NODE || type == CDATA_SECTION_NODE || type == COMMENT_NODE) {
        builder.append(nodeValue());
        return;
    }
    if (isLineBreak(this, convertBRsToNewlines)) {
        builder.append('\n');
        return;
    }
    if (!collectsChildText(type))
        return;
    builder.append(String(""));
    const Node* node = firstChild();
    while (node) {
        NodeType childType = node->nodeType();
        if (childType == TEXT_NODE || childType == CDATA_SECTION_NODE)
            builder.append(node->nodeValue());
        if (isLineBreak(node, convertBRsToNewlines)) {
            builder.append('\n');
            node = node->traverseNextSibling(this);
            continue;
        }
        node = collectsChildText(childType) ? node->traverseNextNode(this) : node->traverseNextSibling(this);
    }
}

String Node::textContent(bool convertBRsToNewlines) const
{
    StringBuilder builder;
    appendTextContent(convertBRsToNewlines, builder);
    return builder.toString();
}

void Node::setTextContent(const String& text, ExceptionCode& ec)
{
    NodeType type = nodeType();
    if (type == TEXT_NODE || type == CDATA_SECTION_NODE || type == PROCESSING_INSTRUCTION_NODE
        || type == COMMENT_NODE) {
        setNodeValue(text, ec);
        return;
    }
    if (!collectsChildText(type))
        return;
    ContainerNode* container = static_cast<ContainerNode*>(this);
    container->removeChildren();
    if (!text.isEmpty())
        appendChild(document()->createTextNode(text), ec);
}

static Node* deepestFirstDescendant(Node* node)
{
    while (Node* child = node->firstChild())
        node = child;
    return node;
}

static Node* postOrderSuccessor(Node* node)
{
    if (Node* next = node->nextSibling())
        return deepestFirstDescendant(next);
    return node->parentNode();
}

static bool isTextSibling(const Node* node)
{
    return node && node->isTextNode();
}

namespace {

// The removals of one normalize tell each container once, when the walk reaches it after all its
// children, so that a container whose state follows its text children (an attribute node's value,
// a title's text) rebuilds that state once rather than at every removal. The containers still to
// be told are ancestors of the walk's node, the innermost last.
class RemovalNotices {
public:
    void remove(Node* child)
    {
        ContainerNode* parent = child->parentNode();
        if (m_pending.empty() || m_pending.back().parent.get() != parent)
            m_pending.push_back({ parent, 0 });
        ++m_pending.back().removed;
        parent->removeChildLeavingNotice(child);
    }

    void reached(Node* node)
    {
        if (m_pending.empty() || m_pending.back().parent.get() != node)
            return;
        int removed = m_pending.back().removed;
        m_pending.pop_back();
        node->childrenChanged(false, nullptr, nullptr, -removed);
    }

private:
    struct Pending {
        CountedPtr<ContainerNode> parent;
        int removed;
    };
    std::vector<Pending> m_pending;
};

}  // namespace

void Node::normalize()
{
    CountedPtr<Node> protectThis(this);
    RemovalNotices notices;
    CountedPtr<Node> node = deepestFirstDescendant(this);
    while (node) {
        notices.reached(node.get());
        if (node->nodeType() == ELEMENT_NODE)
            static_cast<Element*>(node.get())->normalizeAttributes();
        if (node == this)
            break;
        if (node->nodeType() != TEXT_NODE) {
            node = postOrderSuccessor(node.get());
            continue;
        }
        Text* text = static_cast<Text*>(node.get());
        if (text->data().isEmpty()) {
            CountedPtr<Node> successor = postOrderSuccessor(text);
            notices.remove(text);
            node = successor;
            continue;
        }
        // The run's text is built once and set before the rest of the run goes, so a long run
        // costs linear time and a parent that follows its children's text sees the whole text.
        if (isTextSibling(text->nextSibling())) {
            StringBuilder merged;
            for (Node* piece = text; isTextSibling(piece); piece = piece->nextSibling())
                merged.append(static_cast<CharacterData*>(piece)->data());
            text->setData(merged.toString());
        }
        while (Node* sibling = text->nextSibling()) {
            if (!isTextSibling(sibling))
                break;
            notices.remove(sibling);
        }
        node = postOrderSuccessor(text);
    }
}
