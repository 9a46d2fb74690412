#include <cstdint>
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

// Hands the pieces of the node's text content to the visitor in order (its text(String) and
// lineBreak(), each answering whether to go on), walking the subtree in document order instead of
// recursing per level.
template <typename Visitor>
static void visitTextContent(const Node* root, bool convertBRsToNewlines, Visitor& visitor)
{
    Node::NodeType type = root->nodeType();
    if (type == Node::TEXT_NODE || type == Node::CDATA_SECTION_NODE || type == Node::COMMENT_NODE) {
        visitor.text(root->nodeValue());
        return;
    }
    if (isLineBreak(root, convertBRsToNewlines)) {
        visitor.lineBreak();
        return;
    }
    if (!collectsChildText(type) || !visitor.text(String("")))
        return;
    const Node* node = root->firstChild();
    while (node) {
        Node::NodeType childType = node->nodeType();
        if ((childType == Node::TEXT_NODE || childType == Node::CDATA_SECTION_NODE) && !visitor.text(node->nodeValue()))
            return;
        if (isLineBreak(node, convertBRsToNewlines)) {
            if (!visitor.lineBreak())
                return;
            node = node->traverseNextSibling(root);
            continue;
        }
        node = collectsChildText(childType) ? node->traverseNextNode(root) : node->traverseNextSibling(root);
    }
}

namespace {

// The length of the text in a wide count, before any of it is copied.
struct TextMeasure {
    uint64_t units = 0;
    unsigned pieces = 0;
    bool text(const String& piece)
    {
        units += piece.length();
        pieces += !piece.isEmpty();
        return true;
    }
    bool lineBreak()
    {
        ++units;
        ++pieces;
        return true;
    }
};

struct TextCopy {
    StringBuilder& builder;
    bool text(const String& piece)
    {
        builder.append(piece);
        return !builder.stopped();
    }
    bool lineBreak()
    {
        builder.append('\n');
        return !builder.stopped();
    }
};

}  // namespace

// Measured first, so that a text past the largest string is the null string at once and a text
// of several pieces is copied once into a block of its length.
String Node::textContent(bool convertBRsToNewlines) const
{
    TextMeasure measure;
    visitTextContent(this, convertBRsToNewlines, measure);
    StringBuilder builder;
    if (measure.pieces > 1)
        builder.reserveMore(measure.units);
    if (!builder.stopped()) {
        TextCopy copy { builder };
        visitTextContent(this, convertBRsToNewlines, copy);
    }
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
    // The new text is made before the old children go.
    CountedPtr<Text> replacement = text.isEmpty() ? nullptr : document()->createTextNode(text);
    static_cast<ContainerNode*>(this)->removeChildren();
    if (replacement)
        appendChild(std::move(replacement), ec);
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

// The text of the run of text siblings from `first` on, measured and then copied once; null when
// the build stopped.
static String runText(Node* first)
{
    uint64_t units = 0;
    for (Node* piece = first; isTextSibling(piece); piece = piece->nextSibling())
        units += static_cast<CharacterData*>(piece)->length();
    StringBuilder merged;
    merged.reserveMore(units);
    for (Node* piece = first; isTextSibling(piece) && !merged.stopped(); piece = piece->nextSibling())
        merged.append(static_cast<CharacterData*>(piece)->data());
    return merged.toString();
}

static Node* lastOfRun(Node* node)
{
    while (isTextSibling(node->nextSibling()))
        node = node->nextSibling();
    return node;
}

namespace {

// The removals of one normalize tell each container once, when the walk reaches it after all its
// children, so that a container whose state follows its text children (an attribute node's value,
// a title's text) rebuilds that state once rather than at every removal. The containers still to
// be told are ancestors of the walk's node, the innermost last.
class RemovalNotices {
public:
    // The parent's entry, made before a removal from it changes anything.
    void prepare(ContainerNode* parent)
    {
        if (m_pending.empty() || m_pending.back().parent.get() != parent)
            m_pending.push_back({ parent, 0 });
    }

    void remove(Node* child)
    {
        ContainerNode* parent = child->parentNode();
        prepare(parent);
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
        // A run whose text cannot be built stays as it is; once the text is set, the removals
        // need no memory.
        if (isTextSibling(text->nextSibling())) {
            String merged = runText(text);
            if (merged.isNull()) {
                node = postOrderSuccessor(lastOfRun(text));
                continue;
            }
            notices.prepare(text->parentNode());
            text->setData(merged);
        }
        while (Node* sibling = text->nextSibling()) {
            if (!isTextSibling(sibling))
                break;
            notices.remove(sibling);
        }
        node = postOrderSuccessor(text);
    }
}
