/*
 * Creates and copies DOCTYPE nodes and keeps the document's doctype pointer in step with the tree.
 * Insertion registers the node and removal unregisters it, each before the Node base method runs.
 */
#include "dom/DocumentType.h"

#include "dom/Document.h"

CountedPtr<DocumentType> DocumentType::create(Document* document, const String& name, const String& publicId,
                                              const String& systemId)
{
    return new DocumentType(document, name, publicId, systemId);
}

DocumentType::DocumentType(Document* document, const String& name, const String& publicId, const String& systemId)
    : Node(document, CreateOther)
    , m_name(name)
    , m_publicId(publicId)
    , m_systemId(systemId)
{
}

CountedPtr<Node> DocumentType::cloneNode(bool)
{
    return create(document(), m_name, m_publicId, m_systemId);
}

void DocumentType::insertedIntoDocument()
{
    Node* parent = parentNode();
    // Only a direct child of the document registers, and a doctype already registered stays.
    if (parent && parent->nodeType() == DOCUMENT_NODE) {
        Document* owner = static_cast<Document*>(parent);
        if (!owner->doctype())
            owner->setDocType(this);
    }
    Node::insertedIntoDocument();
}

void DocumentType::removedFromDocument()
{
    // A node that was never registered must not clear another's registration when it leaves.
    if (document()->doctype() == this)
        document()->setDocType(nullptr);
    Node::removedFromDocument();
}
