#include "dom/Attr.h"

#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/StringBuilder.h"
#include "dom/Text.h"

CountedPtr<Attr> Attr::create(Element* owner, Document* document, CountedPtr<Attribute> attribute)
{
    return new Attr(owner, document, std::move(attribute));
}

Attr::Attr(Element* owner, Document* document, CountedPtr<Attribute> attribute)
    : ContainerNode(document)
    , m_ownerElement(owner)
    , m_attribute(std::move(attribute))
{
    m_attribute->setAttrNode(this);
}

Attr::~Attr()
{
    m_attribute->setAttrNode(nullptr);
}

void Attr::setPrefix(const InternedString& prefix, ExceptionCode& ec)
{
    ec = 0;
    m_attribute->setPrefix(prefix);
}

bool Attr::childTypeAllowed(NodeType type) const
{
    return type == TEXT_NODE || type == ENTITY_REFERENCE_NODE;
}

void Attr::createTextChild()
{
    if (m_attribute->value().isEmpty())
        return;
    CountedPtr<Text> text = document()->createTextNode(m_attribute->value());
    setOnlyChild(text.get());
}

void Attr::setValue(const String& value)
{
    ++m_ignoreChildrenChanged;
    removeChildren();
    m_attribute->setValue(InternedString(value));
    createTextChild();
    --m_ignoreChildrenChanged;
    if (m_ownerElement)
        m_ownerElement->attributeChanged(m_attribute.get(), false);
}

// The value is rebuilt from the children; only the attribute's own child lists are reset, also
// while the value is being set, since they may name a removed child.
void Attr::childrenChanged(bool, Node*, Node*, int)
{
    if (document()->nodeListCacheCount())
        notifyNodeListsChildrenChanged();
    if (m_ignoreChildrenChanged)
        return;
    StringBuilder builder;
    builder.append(String(""));
    for (Node* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isTextNode())
            builder.append(child->nodeValue());
    }
    // A build that stopped (its script is being ended) leaves the value as it was.
    const String value = builder.toString();
    if (value.isNull())
        return;
    m_attribute->setValue(InternedString(value));
    if (m_ownerElement)
        m_ownerElement->attributeChanged(m_attribute.get(), false);
}

// The copy takes the current value: an earlier text child may still hold an older one.
CountedPtr<Node> Attr::cloneNode(bool)
{
    CountedPtr<Attr> clone = create(nullptr, document(), adoptRef(m_attribute->clone()));
    clone->createTextChild();
    return clone;
}
