/*
 * Reads an indented text listing of a tree and rebuilds that tree in a document through the
 * parser's own add calls. The work has two passes: parseEntries turns the whole text into a flat
 * list of entries with depths, then buildTree makes a node from each and hangs it on a stack of
 * open containers. Since the first pass ends before any node is made, a malformed line leaves the
 * document untouched. Depth is the only link between an entry and its parent, so the entries must
 * stay in text order.
 */
#include "tree_reader.h"

#include <sstream>

#include "dom/Comment.h"
#include "dom/DocumentType.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "dom/Text.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "tree_format.h"

namespace {

// One node of the listing. Attribute lines do not become entries; they are added to the element
// they follow.
struct Entry {
    enum Kind { ElementEntry, TextEntry, CDATAEntry, CommentEntry, DoctypeEntry } kind;
    int depth;
    std::string name;  // tag, or DOCTYPE name
    std::string data;  // text, comment; DOCTYPE public identifier
    std::string systemId;
    // Tells a DOCTYPE written with identifiers from one with a name alone, for which makeNode
    // passes default strings.
    bool hasIds = false;
    // Empty for an HTML element; makeElement chooses its way of creating the element by this.
    std::string namespaceURI;
    std::vector<std::pair<std::string, std::string>> attributes;
};

bool startsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& text, const char* suffix)
{
    std::string tail = suffix;
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads a quoted string at `position`; false when there is none.
bool readQuoted(const std::string& text, size_t& position, std::string& value)
{
    while (position < text.size() && text[position] == ' ')
        ++position;
    if (position >= text.size() || text[position] != '"')
        return false;
    size_t end = text.find('"', position + 1);
    if (end == std::string::npos)
        return false;
    value = text.substr(position + 1, end - position - 1);
    // Left just after the closing quote, so a second call reads the next quoted string.
    position = end + 1;
    return true;
}

// For <!DOCTYPE html "a" "b"> the inner text is html "a" "b", which gives the name html, the
// public identifier a and the system identifier b. A name alone is accepted, but once a space
// follows it both strings must be there.
bool parseDoctype(const std::string& body, Entry& entry)
{
    std::string inner = body.substr(10, body.size() - 11);  // after "<!DOCTYPE ", before ">"
    size_t space = inner.find(' ');
    entry.name = inner.substr(0, space);
    if (entry.name.empty())
        return false;
    if (space == std::string::npos)
        return true;
    size_t position = space;
    entry.hasIds = true;
    return readQuoted(inner, position, entry.data) && readQuoted(inner, position, entry.systemId);
}

// <svg path> gives the name path in the SVG namespace, while <svg> without the space is an HTML
// element named svg. A prefix with nothing after it leaves an empty name and fails.
bool parseElement(const std::string& body, Entry& entry)
{
    std::string inner = body.substr(1, body.size() - 2);
    entry.name = inner;
    if (startsWith(inner, "svg ")) {
        entry.namespaceURI = "http://www.w3.org/2000/svg";
        entry.name = inner.substr(4);
    } else if (startsWith(inner, "math ")) {
        entry.namespaceURI = "http://www.w3.org/1998/Math/MathML";
        entry.name = inner.substr(5);
    }
    return !entry.name.empty();
}

// A value that goes on over later lines until one ends with `terminator`; false when the text
// ends first.
bool readContinuation(std::istream& in, std::string& body, const char* terminator, size_t minimumLength,
                      int& lineNumber)
{
    std::string line;
    // The minimum length keeps the opening mark from being taken for the end as well. A lone quote
    // has length 1, below 2, so reading goes on; "<!-- -->" has 8 characters, where the one space
    // would serve both marks, and 9 are needed.
    while (!(body.size() >= minimumLength && endsWith(body, terminator)) && std::getline(in, line)) {
        ++lineNumber;
        body += "\n" + line;
    }
    return body.size() >= minimumLength && endsWith(body, terminator);
}

bool parseEntries(const std::string& text, std::vector<Entry>& entries, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Only blank lines between entries are dropped; those inside a text or comment are read by
        // readContinuation and kept.
        if (line.empty())
            continue;
        if (!startsWith(line, "| ")) {
            error = "line " + std::to_string(lineNumber) + ": does not start with \"| \"";
            return false;
        }
        size_t indent = line.find_first_not_of(' ', 2);
        // Each level is two spaces. In "|     <p>" the tag is at index 6, so the depth is (6 - 2)
        // / 2 = 2.
        if (indent == std::string::npos || (indent - 2) % 2) {
            error = "line " + std::to_string(lineNumber) + ": bad indentation";
            return false;
        }
        Entry entry;
        entry.depth = static_cast<int>((indent - 2) / 2);
        std::string body = line.substr(indent);
        bool ok = true;
        // The order of these tests matters: comments, CDATA sections and DOCTYPEs also begin with
        // "<" and would otherwise be taken for elements.
        if (startsWith(body, "\"")) {
            entry.kind = Entry::TextEntry;
            ok = readContinuation(in, body, "\"", 2, lineNumber);
            if (ok)
                entry.data = body.substr(1, body.size() - 2);
        } else if (startsWith(body, "<!-- ")) {
            entry.kind = Entry::CommentEntry;
            ok = readContinuation(in, body, " -->", 9, lineNumber);
            if (ok)
                entry.data = body.substr(5, body.size() - 9);
        } else if (startsWith(body, "<![CDATA[") && endsWith(body, "]]>")) {
            entry.kind = Entry::CDATAEntry;
            entry.data = body.substr(9, body.size() - 12);
        } else if (startsWith(body, "<!DOCTYPE ") && endsWith(body, ">")) {
            entry.kind = Entry::DoctypeEntry;
            ok = parseDoctype(body, entry);
        } else if (startsWith(body, "<") && endsWith(body, ">")) {
            entry.kind = Entry::ElementEntry;
            ok = parseElement(body, entry);
        } else {
            // What is left must be an attribute, one level below the element that is the last
            // entry. For class="a" the mark is found at 5, so the name is the first 5 characters
            // and the value the 9 - 5 - 3 = 1 character from index 7. Skipping the push keeps the
            // element last, ready for its next attribute.
            size_t equals = body.find("=\"");
            ok = equals != std::string::npos && endsWith(body, "\"") && !entries.empty()
                && entries.back().kind == Entry::ElementEntry && entries.back().depth == entry.depth - 1;
            if (ok) {
                entries.back().attributes.emplace_back(body.substr(0, equals),
                                                       body.substr(equals + 2, body.size() - equals - 3));
                continue;
            }
        }
        // The first entry must be at depth 0, and a later one may go at most one level deeper than
        // the entry before it. After a value of several lines, the number reported is that of the
        // last line read.
        if (!ok || (!entries.empty() && entry.depth > entries.back().depth + 1) || (entries.empty() && entry.depth)) {
            error = "line " + std::to_string(lineNumber) + ": not a node of the tree format";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

CountedPtr<Element> makeElement(const Entry& entry, HTMLDocument* document)
{
    String name = treeformat::fromUTF8(entry.name);
    CountedPtr<Element> element;
    if (entry.namespaceURI.empty()) {
        QualifiedName tag(nullInterned, InternedString(name), xhtmlNamespaceInterned);
        element = ElementFactory::createHTMLElement(tag, document, nullptr, true);
    } else {
        QualifiedName tag(nullInterned, InternedString(name), InternedString(treeformat::fromUTF8(entry.namespaceURI)));
        element = document->createElement(tag, true);
    }
    if (entry.attributes.empty())
        return element;
    // Filled completely before the element receives it, so the element never holds part of its
    // attributes.
    CountedPtr<NamedNodeMap> map = adoptRef(NamedMappedAttrMap::create());
    for (const auto& attribute : entry.attributes) {
        QualifiedName attributeName(nullInterned, InternedString(treeformat::fromUTF8(attribute.first)), nullInterned);
        map->addAttribute(adoptRef(MappedAttribute::create(attributeName,
                                                            InternedString(treeformat::fromUTF8(attribute.second)))));
    }
    element->setAttributeMap(map);
    return element;
}

CountedPtr<Node> makeNode(const Entry& entry, HTMLDocument* document)
{
    switch (entry.kind) {
    case Entry::ElementEntry:
        return makeElement(entry, document);
    case Entry::TextEntry:
        return document->createTextNode(treeformat::fromUTF8(entry.data));
    case Entry::CDATAEntry:
        return CDATASection::create(document, treeformat::fromUTF8(entry.data));
    case Entry::CommentEntry:
        return document->createComment(treeformat::fromUTF8(entry.data));
    case Entry::DoctypeEntry:
        return DocumentType::create(document, treeformat::fromUTF8(entry.name),
                                    entry.hasIds ? treeformat::fromUTF8(entry.data) : String(),
                                    entry.hasIds ? treeformat::fromUTF8(entry.systemId) : String());
    }
    return nullptr;
}

}  // namespace

bool buildTree(const std::string& text, HTMLDocument* document, std::vector<std::string>& refusals, std::string& error)
{
    std::vector<Entry> entries;
    if (!parseEntries(text, entries, error))
        return false;
    // open[d] is the node that takes the nodes of depth d; a refused element still takes its
    // own children, detached.
    std::vector<CountedPtr<ContainerNode>> open { document };
    for (const Entry& entry : entries) {
        // Closes what the new entry does not belong to. With the document, html and body open, an
        // entry at depth 1 allows two containers, so body is finished and popped.
        while (static_cast<int>(open.size()) > entry.depth + 1) {
            open.back()->finishParsingChildren();
            open.pop_back();
        }
        CountedPtr<Node> node = makeNode(entry, document);
        if (!node)
            continue;
        ContainerNode* continueIn = open.back()->parserAddChild(node);
        if (!continueIn)
            refusals.push_back("refused <" + entry.name + ">");
        // Only elements can take children here, so other nodes are added without being opened.
        if (entry.kind == Entry::ElementEntry) {
            open.push_back(continueIn ? continueIn : static_cast<ContainerNode*>(node.get()));
        }
    }
    // Finishes the elements still open at the end of the text, innermost first, and leaves the
    // document itself on the stack.
    while (open.size() > 1) {
        open.back()->finishParsingChildren();
        open.pop_back();
    }
    return true;
}
