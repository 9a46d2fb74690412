// An element's attributes in insertion order, with the script interface over their Attr nodes
// and the internal adds and removals that keep the element and the id map informed. The map and
// its records count in the native memory budget while they live, at a fixed size per record.
#pragma once

#include <memory>
#include <vector>

#include "dom/Attribute.h"
#include "dom/ClassNameList.h"
#include "dom/ExceptionCode.h"
#include "platform/NativeMemoryBudget.h"

class Node;

class NamedNodeMap : public RefCounted<NamedNodeMap> {
public:
    static NamedNodeMap* create(Element* owner) { return new NamedNodeMap(owner); }
    virtual ~NamedNodeMap();

    virtual bool isMappedAttributeMap() const { return false; }
    virtual void clearAttributes();

    Element* element() const { return m_element; }
    void setElement(Element* element) { m_element = element; }
    unsigned length() const { return m_attributes.size(); }
    Attribute* attributeItem(unsigned index) const { return m_attributes[index]; }

    Attribute* getAttributeItem(const QualifiedName&) const;
    Attribute* getAttributeItemByName(const String& name, bool foldCase) const;
    bool mapsEquivalent(const NamedNodeMap* other) const;

    CountedPtr<Attr> item(unsigned index);
    CountedPtr<Attr> getNamedItem(const String& name);
    CountedPtr<Attr> getNamedItemNS(const String& namespaceURI, const String& localName);
    CountedPtr<Attr> getNamedItemQName(const QualifiedName&);
    CountedPtr<Attr> setNamedItem(Node*, ExceptionCode&);
    CountedPtr<Attr> removeNamedItem(const String& name, ExceptionCode&);
    CountedPtr<Attr> removeNamedItemNS(const String& namespaceURI, const String& localName, ExceptionCode&);
    CountedPtr<Attr> removeNamedItemQName(const QualifiedName&, ExceptionCode&);

    void addAttribute(CountedPtr<Attribute>);
    void removeAttribute(const QualifiedName&);
    void copyAttributes(const NamedNodeMap& source);
    void detachFromElement();

    const InternedString& idValue() const { return m_idValue; }
    void setIdValue(const InternedString& id) { m_idValue = id; }
    // The owner's class names, kept while the owner has the class flag.
    const ClassNameList* classNames() const { return m_classNames.get(); }
    void setClassNames(const String& classString);

    // What one record costs at most: the record's block and its slot in the list, spare room
    // included.
    static constexpr uint64_t attributeBudgetBytes = 64;

protected:
    explicit NamedNodeMap(Element* owner);

private:
    bool htmlNameRuleHolds() const;

    NativeMemoryBudget::Share m_memory;
    Element* m_element;
    std::vector<Attribute*> m_attributes;  // each holds one reference
    InternedString m_idValue;
    std::unique_ptr<ClassNameList> m_classNames;
};

// The map the tokenizer makes for the attributes of a start tag.
class NamedMappedAttrMap : public NamedNodeMap {
public:
    static NamedMappedAttrMap* create(Element* owner = nullptr) { return new NamedMappedAttrMap(owner); }
    bool isMappedAttributeMap() const override { return true; }

private:
    explicit NamedMappedAttrMap(Element* owner)
        : NamedNodeMap(owner)
    {
    }
};

// Builds (null prefix, local name, namespace) from script strings, an empty namespace being none.
QualifiedName qualifiedNameForLookup(const String& namespaceURI, const String& localName);
