// Runs a byte-chosen sequence of tree and attribute operations over a small pool of nodes, with
// node lists, collections, queries and traversals over them: no sequence may crash, touch freed
// memory or leak. Every cached or hashed answer is checked against its plain computation: each
// node-list read against the list algorithms over the record alone (the cached length and item,
// no end an earlier walk found), the lists with emptied records against walks of their roots, and
// a reset against every record it must empty whatever the clean stamps say; the search for an
// equal element and the comparison of attribute maps against the searches that compare with every
// element and every attribute in turn (attributes that share a local name among them); a
// collection's cached answers against those it gives once its caches are emptied; no name an
// element carries may be missed by its document's count. The documents' style elements and the
// parent-chain answers a style's notice asks for are checked against plain walks.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "css/StyleSheetList.h"
#include "dom/Attr.h"
#include "dom/DocumentFragment.h"
#include "dom/DynamicNodeList.h"
#include "dom/EqualElementSearch.h"
#include "dom/HTMLCollection.h"
#include "dom/NodeRareData.h"
#include "dom/ParentChain.h"
#include "dom/Text.h"
#include "dom/Traversal.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "page_frame_token.h"
#include "tests/htmlparser/src/dom/DomStandIns.h"

using namespace domtest;

namespace {

const unsigned poolSize = 12;
const unsigned viewPoolSize = 4;
const char* const tagNames[] = { "div", "p", "br", "body", "head", "frameset", "img", "a", "form", "input",
                                 "html", "table", "tr", "image", "title", "wbr", "blink", "x:stroke", "style" };
const unsigned tagCount = sizeof(tagNames) / sizeof(tagNames[0]);
const char* const ids[] = { "a", "b", "c" };
// Searched class strings; under folding the capital ones find what the others find.
const char* const classStrings[] = { "a b", "b", "a B", "B" };
const char* const markups[] = { "", "x", "<b>y</b>", "a&b" };
const char* const attributePrefixes[] = { nullptr, "p", "q" };
const char* const selectorPieces[] = { "div", "*", "#a", ".b", "[id]", "[id=a]", ":c", " ", ">", "+", "~", ",", "[", "'", "#" };

// The first element of the document's tree, in document order, equal to the element.
Element* equalElementByEveryComparison(Document* document, Element* element)
{
    for (Node* node = document; node; node = node->traverseNextNode()) {
        if (node->isElementNode() && static_cast<Element*>(node)->tagQName().matches(element->tagQName())
            && element->isEqualNode(node))
            return static_cast<Element*>(node);
    }
    return nullptr;
}

bool mapsEquivalentByEverySearch(const NamedNodeMap* map, const NamedNodeMap* other)
{
    if (!other || other->length() != map->length())
        return false;
    for (unsigned i = 0; i < map->length(); ++i) {
        const Attribute* attribute = map->attributeItem(i);
        const Attribute* match = other->getAttributeItem(attribute->name());
        if (!match || match->value().impl() != attribute->value().impl())
            return false;
    }
    return true;
}

// The fields of a list's record that the list algorithms read.
struct ListRecord {
    explicit ListRecord(const DynamicNodeList::Caches& caches)
        : length(caches.cachedLength)
        , lastItem(caches.lastItem)
        , lastItemOffset(caches.lastItemOffset)
        , lengthValid(caches.isLengthCacheValid)
        , itemValid(caches.isItemCacheValid)
    {
    }
    bool sameLength(const ListRecord& other) const { return lengthValid == other.lengthValid && length == other.length; }
    bool sameItem(const ListRecord& other) const
    {
        return itemValid == other.itemValid && lastItem == other.lastItem && lastItemOffset == other.lastItemOffset;
    }

    unsigned length;
    Node* lastItem;
    unsigned lastItemOffset;
    bool lengthValid;
    bool itemValid;
};

bool isChildList(DynamicNodeList* list)
{
    return dynamic_cast<ChildNodeList*>(list);
}

bool isListMember(DynamicNodeList* list, Node* node)
{
    return node->isElementNode() && list->nodeMatches(static_cast<Element*>(node));
}

// The members in order, by a walk of the root.
std::vector<Node*> listMembers(DynamicNodeList* list)
{
    std::vector<Node*> members;
    Node* root = list->rootNode();
    for (Node* node = root->firstChild(); node;
         node = isChildList(list) ? node->nextSibling() : node->traverseNextNode(root)) {
        if (isChildList(list) || isListMember(list, node))
            members.push_back(node);
    }
    return members;
}

int64_t distance(int64_t a, int64_t b)
{
    return a > b ? a - b : b - a;
}

// The list algorithms over the record alone: the cached length, the cached item and the walks
// from it or from either end. No end that an earlier walk found takes part.
unsigned plainLength(DynamicNodeList* list, const ListRecord& record)
{
    return record.lengthValid ? record.length : listMembers(list).size();
}

Node* plainChildItem(Node* root, const ListRecord& record, unsigned index)
{
    if (record.itemValid && index == record.lastItemOffset)
        return record.lastItem;
    Node* node = root->firstChild();
    int64_t position = 0;
    if (record.itemValid && distance(index, record.lastItemOffset) < int64_t(index)) {
        node = record.lastItem;
        position = record.lastItemOffset;
    }
    if (record.lengthValid) {
        if (index >= record.length)
            return nullptr;
        const int64_t last = int64_t(record.length) - 1;
        if (distance(index, position) > last - int64_t(index)) {
            node = root->lastChild();
            position = last;
        }
    }
    for (; node && position < index; ++position)
        node = node->nextSibling();
    for (; node && position > index; --position)
        node = node->previousSibling();
    return node;
}

Node* plainItem(DynamicNodeList* list, const ListRecord& record, unsigned offset)
{
    Node* root = list->rootNode();
    if (isChildList(list))
        return plainChildItem(root, record, offset);
    Node* start = root->firstChild();
    int64_t remaining = offset;
    if (record.itemValid) {
        if (offset == record.lastItemOffset)
            return record.lastItem;
        if (offset > record.lastItemOffset || record.lastItemOffset - offset < offset) {
            start = record.lastItem;
            remaining = int64_t(offset) - int64_t(record.lastItemOffset);
        }
    }
    if (remaining >= 0) {
        for (Node* node = start; node; node = node->traverseNextNode(root)) {
            if (isListMember(list, node) && !remaining--)
                return node;
        }
        return nullptr;
    }
    for (Node* node = start; node && node != root; node = node->traversePreviousNode(root)) {
        if (isListMember(list, node) && !remaining++)
            return node;
    }
    return nullptr;
}

// A list answers as the algorithms over its record and fills the record as they do: the length
// when counted, the item found at its index, nothing for an item not found.
void checkedLength(DynamicNodeList* list)
{
    const ListRecord before(list->cacheRecord());
    const unsigned expected = plainLength(list, before);
    if (list->length() != expected)
        __builtin_trap();
    const ListRecord after(list->cacheRecord());
    if (!after.lengthValid || after.length != expected || !after.sameItem(before))
        __builtin_trap();
}

void checkedItem(DynamicNodeList* list, unsigned index)
{
    const ListRecord before(list->cacheRecord());
    Node* expected = plainItem(list, before, index);
    if (list->item(index) != expected)
        __builtin_trap();
    const ListRecord after(list->cacheRecord());
    const bool filled = after.itemValid && after.lastItem == expected && after.lastItemOffset == index;
    if (!after.sameLength(before) || (expected ? !filled : !after.sameItem(before)))
        __builtin_trap();
}

void resetListsOf(Node* root)
{
    if (NodeRareData* data = root->rareData()) {
        if (NodeListsNodeData* lists = data->nodeLists())
            lists->resetCaches();
    }
}

class Operations {
public:
    Operations(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    void run()
    {
        m_documents[0] = HTMLDocument::create(pageFrameToken());
        m_documents[1] = Document::create(nullptr, false);
        while (m_position < m_size)
            step();
        checkWhereTheSequenceEnds();
    }

private:
    uint8_t next() { return m_position < m_size ? m_data[m_position++] : 0; }
    Node* pick() { return m_pool[next() % poolSize].get(); }
    CountedPtr<Node>& slot() { return m_pool[next() % poolSize]; }
    Document* document() { return m_documents[next() % 2].get(); }
    InternedString id() { return InternedString(ids[next() % 3]); }
    Element* pickElement()
    {
        Node* node = pick();
        return node && node->isElementNode() ? static_cast<Element*>(node) : nullptr;
    }

    void step()
    {
        ExceptionCode ec = 0;
        switch (next() % 43) {
        case 0:
            slot() = makeElement();
            break;
        case 1:
            slot() = document()->createTextNode("text");
            break;
        case 2:
            slot() = document()->createDocumentFragment();
            break;
        case 3:
            if (Node* parent = pick())
                parent->appendChild(pick(), ec);
            break;
        case 4:
            if (Node* parent = pick())
                parent->insertBefore(pick(), pick(), ec);
            break;
        case 5:
            if (Node* parent = pick())
                parent->replaceChild(pick(), pick(), ec);
            break;
        case 6:
            if (Node* child = pick()) {
                if (ContainerNode* parent = child->parentNode())
                    parent->removeChild(child, ec);
            }
            break;
        case 7: {
            // The parser only adds fresh nodes below the node it built last.
            Node* parent = pick();
            Node* child = pick();
            if (parent && child && !child->parentNode() && !child->contains(parent)
                && child->nodeType() != Node::DOCUMENT_FRAGMENT_NODE && child->document() == parent->document())
                parent->parserAddChild(child);
            break;
        }
        case 8:
            if (Element* e = pickElement())
                e->setAttribute("id", id().string(), ec);
            break;
        case 9:
            if (Element* found = document()->getElementById(id()))
                found->nodeName();
            break;
        case 10:
            if (Node* node = pick()) {
                if (node->nodeType() == Node::TEXT_NODE)
                    slot() = static_cast<Text*>(node)->splitText(next() % 6, ec);
            }
            break;
        case 11:
            if (Node* node = pick())
                node->normalize();
            break;
        case 12:
            if (Node* node = pick())
                slot() = node->cloneNode(next() & 1);
            break;
        case 13:
            if (Node* node = pick()) {
                if (node->isContainerNode())
                    static_cast<ContainerNode*>(node)->removeChildren();
            }
            break;
        case 14:
            slot() = nullptr;
            break;
        case 15:
            if (Node* node = pick())
                node->textContent(next() & 1);
            break;
        case 16:
            if (Element* e = pickElement()) {
                if (CountedPtr<Attr> attr = e->getAttributeNode("id"))
                    attr->setValue(id().string());
            }
            break;
        case 17:
            if (Node* node = pick())
                slot() = document()->adoptNode(node, ec);
            break;
        case 18:
            if (Node* node = pick())
                node->setTextContent(next() & 1 ? "new" : "", ec);
            break;
        case 19:
            if (Element* e = pickElement())
                e->removeAttribute("id");
            break;
        case 20:
            checkNames();
            break;
        case 21:
            makeList();
            break;
        case 22:
            readList();
            break;
        case 23:
            makeCollection();
            break;
        case 24:
            readCollection();
            break;
        case 25:
            query();
            break;
        case 26:
            traverse();
            break;
        case 27:
            if (Element* e = pickElement())
                e->setAttribute(next() & 1 ? "class" : "name", next() & 1 ? "b" : "a b", ec);
            break;
        case 28:
            if (Element* e = pickElement())
                e->setAttribute("href", "", ec);
            break;
        case 29: {
            // A document released while the pool's nodes still hold it, or the HTML document's
            // mode turned, which decides whether the class lists made after it fold case.
            const uint8_t what = next();
            if (what % 4 == 3) {
                Document* html = m_documents[0].get();
                html->setParseMode(html->parseMode() == Document::Compat ? Document::Strict : Document::Compat);
            } else if (what & 1) {
                m_documents[0] = HTMLDocument::create(pageFrameToken());
            } else {
                m_documents[1] = Document::create(nullptr, false);
            }
            break;
        }
        case 30:
            if (HTMLElement* e = pickHTMLElement())
                e->innerHTML();
            break;
        case 31:
            if (HTMLElement* e = pickHTMLElement())
                e->setInnerHTML(markups[next() % 4], ec);
            break;
        case 32:
            if (HTMLElement* e = pickHTMLElement())
                e->outerHTML();
            break;
        case 33:
            // Attributes beyond the maps searched in turn, some under a namespace and a prefix.
            if (Element* e = pickElement()) {
                std::string name = "n" + std::to_string(next() % 16);
                const char* value = next() & 1 ? "v" : "w";
                if (const char* prefix = attributePrefixes[next() % 3])
                    e->setAttributeNS("urn:x", (prefix + (":" + name)).c_str(), value, ec);
                else
                    e->setAttribute(name.c_str(), value, ec);
            }
            break;
        case 34:
            checkCollectionCache();
            break;
        case 35:
            checkCarriedNames();
            break;
        case 36:
            // The notice the node binding sends a style it appended or inserted.
            if (Element* e = pickElement()) {
                if (e->isHTMLElement() && e->localName() == "style")
                    e->insertedIntoDocument();
            }
            break;
        case 37: {
            // Into a document (appendChild links without notices, replaceChild notifies) and out.
            Document* target = document();
            unsigned what = next() % 3;
            if (what == 0)
                target->appendChild(pick(), ec);
            else if (what == 1 && target->firstChild())
                target->replaceChild(pick(), target->firstChild(), ec);
            else
                checkStyleSheets(target);
            break;
        }
        case 38:
            if (Node* node = pick())
                checkParentChain(node);
            break;
        case 39:
            attributeNode();
            break;
        case 40:
            // A prefixed name in no namespace shares its local name with the one case 33 sets
            // without a prefix: setAttribute then adds that one beside it.
            if (Element* e = pickElement()) {
                std::string name = next() & 1 ? "p:n" : "q:n";
                name += std::to_string(next() % 16);
                e->setAttributeNS("", name.c_str(), next() & 1 ? "v" : "w", ec);
            }
            break;
        case 41:
            checkListsAgainstWalks();
            break;
        case 42:
            if (Node* node = pick())
                checkResetReach(node);
            break;
        }
    }

    // The state a sequence leaves, however it got there: the lists against walks, and each pooled
    // element's equal-element search in both documents.
    void checkWhereTheSequenceEnds()
    {
        checkListsAgainstWalks();
        for (const CountedPtr<Node>& held : m_pool) {
            if (!held || !held->isElementNode())
                continue;
            Element* e = static_cast<Element*>(held.get());
            for (const CountedPtr<Document>& target : m_documents) {
                if (firstEqualElement(target.get(), e) != equalElementByEveryComparison(target.get(), e))
                    __builtin_trap();
            }
        }
    }

    // Attribute nodes in the pool, owned and free, whose values and texts the other operations
    // change through every road.
    void attributeNode()
    {
        static const char* const values[] = { "", "v", "w" };
        ExceptionCode ec = 0;
        const unsigned what = next() % 5;
        if (what < 2) {
            Document* target = document();
            Element* e = pickElement();
            const char* name = next() & 1 ? "id" : "x";
            CountedPtr<Attr> attr = what ? (e ? e->getAttributeNode(name) : nullptr) : target->createAttribute(name, ec);
            slot() = attr;
            return;
        }
        Node* node = pick();
        if (!node || !node->isAttributeNode())
            return;
        Attr* attr = static_cast<Attr*>(node);
        if (what == 2) {
            attr->setValue(values[next() % 3]);
            return;
        }
        if (Element* e = pickElement()) {
            if (what == 3)
                e->setAttributeNode(attr, ec);
            else
                e->removeAttributeNode(attr, ec);
        }
    }

    // With its record emptied, every list answers what a walk of its root finds, whatever ends
    // earlier walks found. Each list is read from an emptied record: lists of one key on one root
    // share one, also class lists of one string that fold case differently.
    void checkListsAgainstWalks()
    {
        for (const CountedPtr<NodeList>& held : m_lists) {
            auto* list = dynamic_cast<DynamicNodeList*>(held.get());
            if (!list)
                continue;
            resetListsOf(list->rootNode());
            const std::vector<Node*> members = listMembers(list);
            if (list->length() != members.size())
                __builtin_trap();
            for (unsigned i = 0; i <= members.size() + 1; ++i) {
                if (list->item(i) != (i < members.size() ? members[i] : nullptr))
                    __builtin_trap();
            }
            if (list->item(100000000))
                __builtin_trap();
        }
    }

    // A reset from a node empties the record of every list rooted at it or above it, wherever
    // the walk up would stop at a clean stamp.
    void checkResetReach(Node* node)
    {
        node->notifyNodeListsChildrenChanged();
        for (const CountedPtr<NodeList>& held : m_lists) {
            auto* list = dynamic_cast<DynamicNodeList*>(held.get());
            if (!list)
                continue;
            Node* above = node;
            while (above && above != list->rootNode())
                above = above->parentNode();
            const ListRecord record(list->cacheRecord());
            if (above && (record.lengthValid || record.itemValid))
                __builtin_trap();
        }
    }

    // The style elements below the document in tree order, each sheet listed once.
    static void checkStyleSheets(Document* document)
    {
        document->styleSheetsChanged();
        const Vector<Node*>& listed = document->styleSheetNodes();
        size_t index = 0;
        for (Node* node = document->firstChild(); node; node = node->traverseNextNode(document)) {
            if (!node->isHTMLElement() || node->localName() != "style" || node->document() != document)
                continue;
            if (index >= listed.size() || listed[index] != node)
                __builtin_trap();
            ++index;
        }
        if (index != listed.size() || document->styleSheets()->length() > listed.size())
            __builtin_trap();
        for (unsigned i = 0; i < document->styleSheets()->length(); ++i)
            touch(document->styleSheets()->item(i)->ownerNode());
    }

    // The remembered answer is the plain walk's: whether the chain meets a node in a document, and
    // which document.
    static void checkParentChain(Node* node)
    {
        Node* plain = node;
        while (!plain->inDocument() && plain->parentNode())
            plain = plain->parentNode();
        Node* found = ParentChain::firstInDocumentOrTop(node);
        if (found->inDocument() != plain->inDocument() || (found->inDocument() && found->document() != plain->document()))
            __builtin_trap();
    }

    // What a collection answers from its caches is what it answers once they are emptied.
    void checkCollectionCache()
    {
        HTMLCollection* collection = m_collections[next() % viewPoolSize].get();
        if (!collection)
            return;
        const InternedString name = id();
        auto answers = [&] {
            std::vector<Element*> seen;
            for (unsigned i = 0; i < collection->length(); ++i)
                seen.push_back(collection->item(i));
            seen.push_back(collection->item(100000000));
            collection->namedItems(name, seen);
            for (Element* e = collection->namedItem(name); e; e = collection->advanceNamed(name))
                seen.push_back(e);
            return seen;
        };
        const std::vector<Element*> cached = answers();
        collection->base()->document()->incDOMTreeVersion();
        if (answers() != cached)
            __builtin_trap();
    }

    // A name that a document says no element carries is carried by none of its elements in reach.
    void checkCarriedNames()
    {
        for (const CountedPtr<Node>& held : m_pool) {
            if (!held)
                continue;
            Node* root = held.get();
            while (root->parentNode())
                root = root->parentNode();
            for (Node* node = root; node; node = node->traverseNextNode(root)) {
                if (!node->isElementNode())
                    continue;
                Element* e = static_cast<Element*>(node);
                for (const char* name : ids) {
                    const InternedString value(name);
                    const bool carried = e->getAttributeQName(HTMLNames::idAttr()) == value || e->idValue() == value
                        || e->getAttributeQName(HTMLNames::nameAttr()) == value;
                    if (carried && !e->document()->mayCarryName(value))
                        __builtin_trap();
                }
            }
        }
    }

    HTMLElement* pickHTMLElement()
    {
        Element* element = pickElement();
        return element && element->isHTMLElement() ? static_cast<HTMLElement*>(element) : nullptr;
    }
    // Factory elements of known and unknown names in the HTML document.
    CountedPtr<Element> makeElement()
    {
        Document* target = document();
        const char* tag = tagNames[next() % tagCount];
        if (target->isHTMLDocument())
            return ElementFactory::createHTMLElement(htmlName(tag), target, nullptr, next() & 1);
        return element(target, tag);
    }

    static void touch(Node* node)
    {
        if (node)
            node->nodeType();
    }

    void makeList()
    {
        Node* node = pick();
        if (!node)
            return;
        CountedPtr<NodeList>& list = m_lists[next() % viewPoolSize];
        ExceptionCode ec = 0;
        switch (next() % 6) {
        case 0:
            list = node->childNodes();
            break;
        case 1:
            list = node->getElementsByTagName(next() & 1 ? "*" : tagNames[next() % tagCount]);
            break;
        case 2:
            list = node->getElementsByClassName(classStrings[next() % 4]);
            break;
        case 3:
            list = node->getElementsByName(ids[next() % 3]);
            break;
        case 4:
            list = node->querySelectorAll(selector(), ec);
            break;
        case 5:
            list = node->getElementsByTagNameNS(next() & 1 ? "*" : "", "*");
            break;
        }
    }

    void readList()
    {
        NodeList* list = m_lists[next() % viewPoolSize].get();
        if (!list)
            return;
        auto* dynamicList = dynamic_cast<DynamicNodeList*>(list);
        switch (next() % 3) {
        case 0:
            if (dynamicList)
                checkedLength(dynamicList);
            else
                list->length();
            break;
        case 1: {
            const unsigned index = next() % 16;
            if (dynamicList)
                checkedItem(dynamicList, index);
            else
                touch(list->item(index));
            break;
        }
        case 2:
            touch(list->itemWithName(id()));
            break;
        }
    }

    void makeCollection()
    {
        CountedPtr<HTMLCollection>& collection = m_collections[next() % viewPoolSize];
        switch (next() % 3) {
        case 0:
            collection = HTMLCollection::create(document(), HTMLCollection::Type(next() % 10));
            break;
        case 1:
            if (Node* node = pick())
                collection = HTMLCollection::create(node, HTMLCollection::Type(next() % 17));
            break;
        case 2:
            collection = next() & 1 ? document()->windowNamedItems(id().string())
                                    : document()->documentNamedItems(id().string());
            break;
        }
    }

    void readCollection()
    {
        HTMLCollection* collection = m_collections[next() % viewPoolSize].get();
        if (!collection)
            return;
        switch (next() % 6) {
        case 0:
            touch(collection->item(next() % 16));
            break;
        case 1:
            touch(collection->advance());
            break;
        case 2:
            touch(collection->namedItem(id()));
            break;
        case 3:
            touch(collection->advanceNamed(id()));
            break;
        case 4:
            collection->length();
            break;
        case 5: {
            std::vector<Element*> named;
            collection->namedItems(id(), named);
            for (Element* element : named)
                touch(element);
            break;
        }
        }
    }

    // Pieces of the selector grammar, or raw units.
    String selector()
    {
        if (next() & 1) {
            Utf16Unit units[8];
            unsigned length = next() % 9;
            for (unsigned i = 0; i < length; ++i)
                units[i] = next();
            return String(units, length);
        }
        String text;
        unsigned pieces = next() % 5;
        for (unsigned i = 0; i < pieces; ++i)
            text.append(String(selectorPieces[next() % (sizeof(selectorPieces) / sizeof(selectorPieces[0]))]));
        return text;
    }

    void query()
    {
        Node* node = pick();
        if (!node)
            return;
        ExceptionCode ec = 0;
        switch (next() % 7) {
        case 0:
            node->isEqualNode(pick());
            break;
        case 5:
            if (Element* e = pickElement()) {
                Document* target = document();
                if (firstEqualElement(target, e) != equalElementByEveryComparison(target, e))
                    __builtin_trap();
            }
            break;
        case 6:
            if (node->isElementNode()) {
                Element* other = pickElement();
                const NamedNodeMap* map = static_cast<Element*>(node)->attributeMap(true);
                const NamedNodeMap* otherMap = other ? other->attributeMap(true) : nullptr;
                if (map && map->mapsEquivalent(otherMap) != mapsEquivalentByEverySearch(map, otherMap))
                    __builtin_trap();
            }
            break;
        case 1:
            touch(node->querySelector(selector(), ec));
            break;
        case 2:
            touch(node->findElementById(id()));
            break;
        case 3:
            node->lookupNamespaceURI(next() & 1 ? String() : String("a"));
            node->isDefaultNamespace(xhtmlNamespaceInterned);
            break;
        case 4:
            node->lookupPrefix(xhtmlNamespaceInterned);
            break;
        }
    }

    void traverse()
    {
        ExceptionCode ec = 0;
        unsigned whatToShow = next() & 1 ? NodeFilter::SHOW_ALL : 1u;
        switch (next() % 4) {
        case 0:
            if (Node* node = pick())
                m_iterator = NodeIterator::create(node, whatToShow, nullptr, false);
            break;
        case 1:
            if (Node* node = pick())
                m_walker = TreeWalker::create(node, whatToShow, nullptr, false);
            break;
        case 2:
            if (m_iterator) {
                unsigned move = next() % 3;
                if (move == 2)
                    m_iterator->detach();
                else
                    touch(move ? m_iterator->previousNode(ec) : m_iterator->nextNode(ec));
            }
            break;
        case 3:
            if (m_walker) {
                Node* (TreeWalker::*moves[])() = { &TreeWalker::firstChild, &TreeWalker::lastChild,
                                                   &TreeWalker::nextSibling, &TreeWalker::previousSibling,
                                                   &TreeWalker::nextNode, &TreeWalker::previousNode };
                touch((m_walker.get()->*moves[next() % 6])());
            }
            break;
        }
    }

    // A short name of units that the name checks treat differently, through every checked factory.
    void checkNames()
    {
        static const Utf16Unit units[] = { 'a', 'Z', '1', ':', '-', '.', '_', ' ', 0xB7, 0xE9, 0xFF, 0x100,
                                           0x387, 0xD800, 0xDC00, 0x2BB };
        Utf16Unit name[6];
        unsigned length = next() % 7;
        for (unsigned i = 0; i < length && i < 6; ++i)
            name[i] = units[next() % 16];
        String text(name, std::min(length, 6u));
        const char* namespaces[] = { nullptr, "urn:x", "http://www.w3.org/2000/xmlns/" };
        const char* ns = namespaces[next() % 3];
        ExceptionCode ec = 0;
        Document* target = document();
        target->createElementNS(ns, text, ec);
        target->createAttributeNS(ns, text, ec);
        target->createAttribute(text, ec);
        target->createElement(text, ec);
        if (Element* e = pickElement()) {
            e->setAttributeNS(ns, text, "v", ec);
            e->setAttribute(text, "v", ec);
            e->getAttribute(text);
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    CountedPtr<Document> m_documents[2];
    CountedPtr<Node> m_pool[poolSize];
    CountedPtr<NodeList> m_lists[viewPoolSize];
    CountedPtr<HTMLCollection> m_collections[viewPoolSize];
    CountedPtr<NodeIterator> m_iterator;
    CountedPtr<TreeWalker> m_walker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startUp();
    {
        Operations operations(data, size);
        operations.run();
    }
    tearDown();
    return 0;
}
