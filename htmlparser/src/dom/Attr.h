// The node through which scripts see one attribute: owner element, value and a text child.
#pragma once

#include "dom/Attribute.h"
#include "dom/ContainerNode.h"

// The value is stored in the Attribute record, not in the node, and the children mirror it. The
// two are kept in step both ways: setValue replaces the children with one text child, and
// childrenChanged joins the text children into a new value. Either way the owner element, if there
// is one, is told.
class Attr : public ContainerNode {
public:
    static CountedPtr<Attr> create(Element* owner, Document*, CountedPtr<Attribute>);
    ~Attr() override;

    String nodeName() const override { return name(); }
    NodeType nodeType() const override { return ATTRIBUTE_NODE; }
    String nodeValue() const override { return value(); }
    void setNodeValue(const String& value, ExceptionCode&) override { setValue(value); }
    void setPrefix(const InternedString& prefix, ExceptionCode&) override;
    const InternedString& prefix() const override { return m_attribute->name().prefix(); }
    const InternedString& localName() const override { return m_attribute->name().localName(); }
    const InternedString& namespaceURI() const override { return m_attribute->name().namespaceURI(); }
    bool isAttributeNode() const override { return true; }
    bool childTypeAllowed(NodeType) const override;
    void childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta) override;
    CountedPtr<Node> cloneNode(bool deep) override;

    String name() const { return m_attribute->name().toString(); }
    String value() const { return m_attribute->value(); }
    void setValue(const String&);

    Element* ownerElement() const { return m_ownerElement; }
    void setOwnerElement(Element* element) { m_ownerElement = element; }
    Attribute* attribute() const { return m_attribute.get(); }
    bool specified() const { return m_specified; }
    void setSpecified(bool specified) { m_specified = specified; }

    // Gives a non-empty value its text child, without notifications.
    void createTextChild();

private:
    // Enters this node in the record as its Attr node, so the attribute must not be null.
    Attr(Element* owner, Document*, CountedPtr<Attribute>);

    // A plain pointer that holds no reference. It is null for a clone, whose value changes then
    // notify no element.
    Element* m_ownerElement;
    // The counted reference runs from node to record; the record points back with a plain pointer,
    // which the destructor clears.
    CountedPtr<Attribute> m_attribute;
    // Above zero while setValue swaps the children, so that childrenChanged does not rebuild the
    // value from a half-finished list.
    unsigned m_ignoreChildrenChanged = 0;
    bool m_specified = true;
};
