// A container node with a tag name and attributes: attribute access by qualified name and by
// script string, attribute nodes, id bookkeeping with the document, cloning and traversal helpers.
#pragma once

#include "dom/ContainerNode.h"
#include "dom/QualifiedName.h"

class Attr;
class Attribute;
class CSSMutableStyleDeclaration;
class CSSStyleSheet;
class NamedNodeMap;

class Element : public ContainerNode {
public:
    static CountedPtr<Element> create(const QualifiedName& tagName, Document*);
    ~Element() override;

    String nodeName() const override;
    NodeType nodeType() const override { return ELEMENT_NODE; }
    CountedPtr<Node> cloneNode(bool deep) override;
    void setPrefix(const InternedString& prefix, ExceptionCode&) override;
    void finishParsingChildren() override { setChildrenParsed(true); }
    void beginParsingChildren() override { setChildrenParsed(false); }
    bool childTypeAllowed(NodeType) const override;
    void insertedIntoDocument() override;
    void removedFromDocument() override;
    void removedFromTree(bool deep) override;
    const InternedString& prefix() const override { return m_tagName.prefix(); }
    const InternedString& localName() const override { return m_tagName.localName(); }
    const InternedString& namespaceURI() const override { return m_tagName.namespaceURI(); }

    NamedNodeMap* attributes() { return attributeMap(false); }
    // Hands id, class and style changes of HTML elements to their attribute parsing.
    virtual void attributeChanged(Attribute*, bool preserveDeclarations);
    // The HTML element classes react to one attribute here.
    virtual void parseMappedAttribute(Attribute*) {}
    virtual Attribute* createAttribute(const QualifiedName&, const InternedString& value);
    virtual String target() const { return String(); }
    virtual String title() const { return String(); }
    virtual void createAttributeMap();

    // The inline style, made on first use with the document's element sheet as parent.
    virtual CSSMutableStyleDeclaration* inlineStyleDeclaration();
    // The style sheet of a style element; other elements have none.
    virtual CSSStyleSheet* sheet() { return nullptr; }
    // A style element that its document's walk of its tree found; `previousWalk` is the walk
    // that document made before (0 for none), so the element tells whether it entered since.
    virtual void foundByStyleSheetWalk(uint64_t /* walk */, uint64_t /* previousWalk */) {}

    const QualifiedName& tagQName() const { return m_tagName; }
    String tagName() const { return nodeName(); }

    const InternedString& getAttributeQName(const QualifiedName&) const;
    void setAttributeQName(const QualifiedName&, const InternedString& value, ExceptionCode&);
    // The parser gives a new element all its attributes at once.
    void setAttributeMap(CountedPtr<NamedNodeMap>);
    ParsedURL getURLAttribute(const QualifiedName&) const;
    const InternedString& idValue() const;
    bool hasAttributes() const;
    NamedNodeMap* attributeMap(bool readonly = false) const;

    String getAttribute(const String& name) const;
    String getAttributeNS(const String& namespaceURI, const String& localName) const;
    void setAttribute(const String& name, const String& value, ExceptionCode&);
    void setAttributeNS(const String& namespaceURI, const String& qualifiedName, const String& value,
                        ExceptionCode&);
    void removeAttribute(const String& name);
    void removeAttributeNS(const String& namespaceURI, const String& localName);
    bool hasAttribute(const String& name) const;
    bool hasAttributeNS(const String& namespaceURI, const String& localName) const;
    CountedPtr<Attr> getAttributeNode(const String& name);
    CountedPtr<Attr> getAttributeNodeNS(const String& namespaceURI, const String& localName);
    CountedPtr<Attr> setAttributeNode(Attr*, ExceptionCode&);
    CountedPtr<Attr> removeAttributeNode(Attr*, ExceptionCode&);

    unsigned childElementCount() const;
    Element* firstElementChild() const;
    Element* lastElementChild() const;
    Element* nextElementSibling() const;
    Element* previousElementSibling() const;
    String innerText() const { return textContent(true); }
    String outerText() const { return textContent(true); }

    void updateId(const InternedString& oldId, const InternedString& newId);
    void normalizeAttributes();
    CountedPtr<Element> cloneWithoutChildren();

    // The id under which the document's id map holds this element, if any.
    const InternedString& registeredId() const { return m_registeredId; }
    void setRegisteredId(const InternedString& id) { m_registeredId = id; }

protected:
    Element(const QualifiedName& tagName, Document*);

private:
    bool htmlNameRuleHolds() const;
    String nameForLookup(const String& name) const;

    QualifiedName m_tagName;
    mutable CountedPtr<NamedNodeMap> m_namedNodeMap;
    InternedString m_registeredId;
    CountedPtr<CSSMutableStyleDeclaration> m_inlineStyle;
};
