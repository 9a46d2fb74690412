// Base of every object in the document tree: links, owning document, flags, lifetime, walks in
// document order, the insertion checks, listeners and text content.
#pragma once

#include <cstdint>

#include "platform/CountedPtr.h"
#include "dom/ExceptionCode.h"
#include "dom/TreeShared.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"

class Document;
class DynamicNodeList;
class Element;
class EventListener;
class ListenerList;
class NodeList;
class NodeListsNodeData;
class NodeRareData;

class Node : public TreeShared {
    friend class ContainerNode;
    friend class Document;

public:
    enum NodeType {
        ELEMENT_NODE = 1,
        ATTRIBUTE_NODE = 2,
        TEXT_NODE = 3,
        CDATA_SECTION_NODE = 4,
        ENTITY_REFERENCE_NODE = 5,
        ENTITY_NODE = 6,
        PROCESSING_INSTRUCTION_NODE = 7,
        COMMENT_NODE = 8,
        DOCUMENT_NODE = 9,
        DOCUMENT_TYPE_NODE = 10,
        DOCUMENT_FRAGMENT_NODE = 11,
        NOTATION_NODE = 12,
        XPATH_NAMESPACE_NODE = 13,
    };

    enum DocumentPosition {
        DOCUMENT_POSITION_DISCONNECTED = 1,
        DOCUMENT_POSITION_PRECEDING = 2,
        DOCUMENT_POSITION_FOLLOWING = 4,
        DOCUMENT_POSITION_CONTAINS = 8,
        DOCUMENT_POSITION_CONTAINED_BY = 16,
        DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC = 32,
    };

    ~Node() override;

    virtual String nodeName() const = 0;
    virtual String nodeValue() const;
    virtual void setNodeValue(const String& value, ExceptionCode&);
    virtual NodeType nodeType() const = 0;
    // The URL relative references resolve against: an element's "base" attribute over its
    // parent's base, the document's base URL at the top; walked without recursion.
    virtual ParsedURL baseURI() const;

    // Child operations take over the new child's reference; a leaf refuses them.
    virtual bool insertBefore(CountedPtr<Node> newChild, Node* refChild, ExceptionCode&);
    virtual bool replaceChild(CountedPtr<Node> newChild, Node* oldChild, ExceptionCode&);
    virtual bool removeChild(Node* oldChild, ExceptionCode&);
    virtual bool appendChild(CountedPtr<Node> newChild, ExceptionCode&);
    virtual CountedPtr<Node> cloneNode(bool deep) = 0;
    virtual void setPrefix(const InternedString& prefix, ExceptionCode&);

    virtual bool isHTMLElement() const { return false; }
    bool isHTMLStyleElement() const;
    virtual bool isAttributeNode() const { return false; }
    virtual bool isCommentNode() const { return false; }

    // The tree builder's append; a leaf takes no children.
    virtual ContainerNode* parserAddChild(CountedPtr<Node> child);
    virtual void finishParsingChildren() {}
    virtual void beginParsingChildren() {}

    bool isContentEditable() const;
    Document* ownerDocument() const;

    virtual bool childTypeAllowed(NodeType) const { return false; }
    virtual bool childAllowed(Node* child);
    virtual bool canReplaceChild(Node* newChild, Node* oldChild);

    virtual void insertedIntoDocument();
    virtual void removedFromDocument();
    virtual void insertedIntoTree(bool deep) {}
    virtual void removedFromTree(bool deep) {}
    virtual void childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta) {}

    virtual const InternedString& prefix() const;
    virtual const InternedString& localName() const;
    virtual const InternedString& namespaceURI() const;

    Document* document() const { return m_document; }
    Node* previousSibling() const { return m_previous; }
    Node* nextSibling() const { return m_next; }
    Node* firstChild() const;
    Node* lastChild() const;

    bool hasId() const { return m_hasId; }
    void setHasId(bool flag) { m_hasId = flag; }
    bool hasClass() const { return m_hasClass; }
    void setHasClass(bool flag) { m_hasClass = flag; }
    bool inDocument() const { return m_inDocument; }
    // Set on an HTML style element and on each node above it as it is linked, never cleared: a
    // node without it holds no style element, so its links and unlinks leave every style as it was.
    bool mayHoldStyleElement() const { return m_mayHoldStyleElement; }
    bool hasRareData() const { return m_hasRareData; }
    bool isElementNode() const { return m_isElement; }
    bool isContainerNode() const { return m_isContainer; }
    bool isTextNode() const { return m_isText; }
    bool childrenParsed() const { return m_childrenParsed; }
    int sourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(int position) { m_sourcePosition = position; }

    // Moves a node that is not in a document to another document.
    void setDocument(Document*);

    Node* traverseNextNode(const Node* stayWithin = nullptr) const;
    Node* traverseNextSibling(const Node* stayWithin = nullptr) const;
    Node* traversePreviousNode(const Node* stayWithin = nullptr) const;
    bool isDescendantOf(const Node* other) const;
    bool contains(const Node* other) const;
    unsigned short compareDocumentPosition(Node* other);

    // Leave the code untouched when the insertion may go ahead.
    void checkAddChild(Node* newChild, ExceptionCode&);
    void checkReplaceChild(Node* newChild, Node* oldChild, ExceptionCode&);

    NodeRareData* rareData() const;
    NodeRareData* ensureRareData();

    const ListenerList& eventListeners() const;
    void addEventListener(const InternedString& eventType, EventListener* listener, bool useCapture);
    // Where a missing attribute listener comes from: the HTML element's "on" attribute of the type,
    // through the element's attribute parsing (which knows only its event attributes), or for any type.
    enum class AttributeListenerSource { parsedEventAttribute, anyOnAttribute };
    EventListener* getAttributeEventListener(const InternedString& eventType,
        AttributeListenerSource = AttributeListenerSource::parsedEventAttribute);
    void setAttributeEventListener(const InternedString& eventType, EventListener* listener);
    void removeAttributeEventListener(const InternedString& eventType);

    // Live lists over this node's subtree; lists of one key share their caches.
    CountedPtr<DynamicNodeList> childNodes();
    // Null for the null local name.
    CountedPtr<DynamicNodeList> getElementsByTagNameNS(const String& namespaceURI, const String& localName);
    CountedPtr<DynamicNodeList> getElementsByTagName(const String& name);
    CountedPtr<DynamicNodeList> getElementsByClassName(const String& classNames);
    CountedPtr<DynamicNodeList> getElementsByName(const String& name);
    // Resets the list caches of this node and its ancestors.
    void notifyNodeListsChildrenChanged();

    bool isEqualNode(Node* other);
    bool isSupported(const String& feature, const String& version) const { return false; }
    bool isDefaultNamespace(const String& namespaceURI) const;
    String lookupNamespaceURI(const String& prefix) const;
    String lookupPrefix(const String& namespaceURI) const;
    // The element step of lookupPrefix, from this element up its ancestors.
    String lookupNamespacePrefix(const String& namespaceURI, const Element* startingElement) const;
    // The selector text is parsed but not matched: the first element below (or, for a lone id,
    // the element with that id when it lies below), and every element below.
    Element* querySelector(const String& selectors, ExceptionCode&);
    CountedPtr<NodeList> querySelectorAll(const String& selectors, ExceptionCode&);
    // The first element with the id after this node in document order, to the end of the tree.
    Element* findElementById(const InternedString& id) const;

    String textContent(bool convertBRsToNewlines = false) const;
    void setTextContent(const String& text, ExceptionCode&);
    void normalize();

#ifndef NDEBUG
    static int liveNodeCount();
#endif

protected:
    enum ConstructionFlags { CreateOther = 0, CreateElement = 1, CreateContainer = 2, CreateText = 4 };
    Node(Document*, int constructionFlags);

    void removedLastRef() override;
    void setInDocument(bool flag) { m_inDocument = flag; }
    void setChildrenParsed(bool flag) { m_childrenParsed = flag; }

private:
    void setPreviousSibling(Node* node) { m_previous = node; }
    void setNextSibling(Node* node) { m_next = node; }
    // The document of a Document is itself and holds no hold on it.
    void setSelfAsDocument(Document* self) { m_document = self; }
    bool typeTestAccepts(Node* newChild) const;
    void checkInsertionCommon(Node* newChild, ExceptionCode&);
    void adoptSubtree(Node* newChild);
    void destroyRareData();
    NodeListsNodeData& ensureNodeLists();
    bool hasNodeLists() const;

    // First, so it takes the padding after the base's reference count.
    int m_sourcePosition = -1;
    Document* m_document;
    Node* m_previous = nullptr;
    Node* m_next = nullptr;
    bool m_hasId : 1;
    bool m_hasClass : 1;
    bool m_inDocument : 1;
    bool m_hasRareData : 1;
    const bool m_isElement : 1;
    const bool m_isContainer : 1;
    const bool m_isText : 1;
    bool m_childrenParsed : 1;
    bool m_mayHoldStyleElement : 1;
    // The node-list clean generation this node was last stamped in (NodeListCleanGeneration.h);
    // it shares a word with the flags.
    uint64_t m_listsCleanStamp : 55;
};
