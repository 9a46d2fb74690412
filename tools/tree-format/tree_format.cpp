/*
 * Renders DOM trees as indented text, measures them, and converts strings for printing. Both
 * treeText and treeSize hand a callback to walkBelow, which supplies each node and its level; the
 * root itself is not visited. For text output appendNode picks the form by node type and
 * appendLine adds the prefix and indentation, all into one growing string.
 */
#include "tree_format.h"

#include <algorithm>
#include <cstdio>

#include "dom/Attribute.h"
#include "dom/CharacterData.h"
#include "dom/DocumentType.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "os/utf8_conversion.h"
#include "platform/InternedString.h"

namespace treeformat {

namespace {

const char svgNamespace[] = "http://www.w3.org/2000/svg";
const char mathNamespace[] = "http://www.w3.org/1998/Math/MathML";

// Elements outside the SVG and MathML namespaces get their bare name, whichever namespace they
// have.
std::string tagText(const Element* element)
{
    const InternedString& ns = element->namespaceURI();
    std::string name = toUTF8(element->tagQName().toString());
    if (ns == svgNamespace)
        return "svg " + name;
    if (ns == mathNamespace)
        return "math " + name;
    return name;
}

std::string doctypeText(const DocumentType* doctype)
{
    std::string text = "<!DOCTYPE " + toUTF8(doctype->name());
    // One non-empty identifier is enough to print both, so that their positions stay clear: a
    // system id "x" alone gives "" "x". Null ones are replaced first because toUTF8 would show
    // them as "(null)".
    if (!doctype->publicId().isEmpty() || !doctype->systemId().isEmpty())
        text += " \"" + toUTF8(doctype->publicId().isNull() ? String("") : doctype->publicId()) + "\" \""
            + toUTF8(doctype->systemId().isNull() ? String("") : doctype->systemId()) + "\"";
    return text + ">";
}

// The cast is unchecked, so the node must be character data; appendNode calls this only for text,
// CDATA and comment nodes.
std::string dataOf(const Node* node)
{
    return toUTF8(static_cast<const CharacterData*>(node)->data());
}

void appendLine(std::string& out, int depth, const std::string& text)
{
    out += "| ";
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += text;
    out += '\n';
}

void appendNode(std::string& out, int depth, const Node* node, const std::string& suffix)
{
    switch (node->nodeType()) {
    case Node::ELEMENT_NODE: {
        const Element* element = static_cast<const Element*>(node);
        appendLine(out, depth, "<" + tagText(element) + ">" + suffix);
        if (NamedNodeMap* map = element->attributeMap(true)) {
            for (unsigned i = 0; i < map->length(); ++i) {
                const Attribute* attribute = map->attributeItem(i);
                // Attributes sit one level deeper, like children, and come before them in the
                // map's own order, without the suffix.
                appendLine(out, depth + 1, toUTF8(attribute->name().toString()) + "=\"" + toUTF8(attribute->value()) + "\"");
            }
        }
        break;
    }
    case Node::TEXT_NODE:
        appendLine(out, depth, "\"" + dataOf(node) + "\"" + suffix);
        break;
    case Node::CDATA_SECTION_NODE:
        appendLine(out, depth, "<![CDATA[" + dataOf(node) + "]]>" + suffix);
        break;
    case Node::COMMENT_NODE:
        appendLine(out, depth, "<!-- " + dataOf(node) + " -->" + suffix);
        break;
    case Node::DOCUMENT_TYPE_NODE:
        appendLine(out, depth, doctypeText(static_cast<const DocumentType*>(node)) + suffix);
        break;
    default:
        appendLine(out, depth, toUTF8(node->nodeName()) + suffix);
        break;
    }
}

// Visits every node below |root| in document order with its level, without recursion.
template <typename Visit>
void walkBelow(const Node* root, Visit visit)
{
    int depth = 0;
    const Node* node = root->firstChild();
    while (node) {
        visit(node, depth);
        if (node->firstChild()) {
            node = node->firstChild();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling, taking one level off per step. With A holding B
        // and followed by C, the walk gives A 0, B 1, then climbs to A and gives C 0. Testing for
        // root first keeps the walk from leaving through the root's own siblings.
        while (node != root && !node->nextSibling()) {
            node = node->parentNode();
            --depth;
        }
        if (node == root)
            break;
        node = node->nextSibling();
    }
}

}  // namespace

std::string treeText(const Node* root)
{
    return treeText(root, nullptr);
}

std::string treeText(const Node* root, const std::function<std::string(const Node*)>& suffix)
{
    std::string out;
    walkBelow(root, [&](const Node* node, int depth) {
        // An empty function throws when called, so it is tested first; the one-argument treeText
        // passes nullptr and relies on this.
        appendNode(out, depth, node, suffix ? suffix(node) : std::string());
    });
    return out;
}

TreeSize treeSize(const Node* root)
{
    TreeSize size;
    walkBelow(root, [&size](const Node* node, int depth) {
        size.elements += node->isElementNode();
        // Nodes of other types count here too: a root holding one element with a text child gives
        // elements 1 and depth 1. Depth 0 can mean no children or only childless ones.
        size.depth = std::max(size.depth, static_cast<size_t>(depth));
    });
    return size;
}

String fromUTF8(const std::string& text)
{
    std::u16string wide = OS::wideFromUtf8(text);
    return String(wide.data(), static_cast<unsigned>(wide.size()));
}

std::string toUTF8(const String& text)
{
    if (text.isNull())
        return "(null)";
    if (text.isEmpty())
        return std::string();
    return OS::utf8FromWide(std::u16string(text.characters(), text.length()));
}

std::string escaped(const String& text)
{
    if (text.isNull())
        return "(null)";
    std::string out;
    // Gathers printable units so that they are converted together; one at a time, the halves of a
    // surrogate pair would be parted. A backslash is passed through as it is, so the result cannot
    // be reliably turned back.
    std::u16string plain;
    for (unsigned i = 0; i < text.length(); ++i) {
        Utf16Unit c = text[i];
        if (c >= 0x20 && c != 0x7F) {
            plain += c;
            continue;
        }
        out += OS::utf8FromWide(plain);
        plain.clear();
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Only units below 0x20 and 0x7F get here, so the text is four characters, as in \x01,
            // and fits with its terminator.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + OS::utf8FromWide(plain);
}

}  // namespace treeformat
