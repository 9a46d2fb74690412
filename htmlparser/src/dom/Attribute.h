// An attribute record (name and value) of an element's map; not a node. Scripts see it through
// its Attr node, made on demand.
#pragma once

#include "platform/CountedPtr.h"
#include "dom/QualifiedName.h"
#include "platform/RefCounted.h"

class Attr;
class Element;

class Attribute : public RefCounted<Attribute> {
public:
    static Attribute* create(const QualifiedName& name, const InternedString& value)
    {
        return new Attribute(name, value);
    }
    virtual ~Attribute() = default;

    // A new record of the same kind, name and value, without an Attr node.
    virtual Attribute* clone() const { return new Attribute(m_name, m_value); }
    virtual bool isMappedAttribute() const { return false; }

    const QualifiedName& name() const { return m_name; }
    const InternedString& value() const { return m_value; }
    void setValue(const InternedString& value) { m_value = value; }
    void setPrefix(const InternedString& prefix);

    Attr* attrNode() const { return m_attrNode; }
    void setAttrNode(Attr* attr) { m_attrNode = attr; }
    // The existing Attr node, or a new one owned by the element.
    CountedPtr<Attr> createAttrIfNeeded(Element* owner);

protected:
    Attribute(const QualifiedName& name, const InternedString& value)
        : m_name(name)
        , m_value(value)
    {
    }

private:
    QualifiedName m_name;
    InternedString m_value;
    Attr* m_attrNode = nullptr;
};

// The attributes made by the tokenizer, by event-attribute lookups and under created Attr nodes.
class MappedAttribute : public Attribute {
public:
    static MappedAttribute* create(const InternedString& localName, const InternedString& value)
    {
        return new MappedAttribute(QualifiedName(nullInterned, localName, nullInterned), value);
    }
    static MappedAttribute* create(const QualifiedName& name, const InternedString& value)
    {
        return new MappedAttribute(name, value);
    }

    Attribute* clone() const override { return new MappedAttribute(name(), value()); }
    bool isMappedAttribute() const override { return true; }

private:
    MappedAttribute(const QualifiedName& name, const InternedString& value)
        : Attribute(name, value)
    {
    }
};
