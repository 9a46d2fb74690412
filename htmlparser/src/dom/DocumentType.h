// The DOCTYPE node: name and identifiers; attaches itself to its document as the document type.
#pragma once

#include "dom/Node.h"

class NamedNodeMap;

// Carries the three strings given at creation, which no method changes afterwards, so the
// accessors can return references to them.
class DocumentType : public Node {
public:
    static CountedPtr<DocumentType> create(Document*, const String& name, const String& publicId,
                                           const String& systemId);

    String nodeName() const override { return m_name; }
    NodeType nodeType() const override { return DOCUMENT_TYPE_NODE; }
    // The flag makes no difference, as the copy consists of the three strings alone.
    CountedPtr<Node> cloneNode(bool deep) override;
    // A doctype gives no base of its own, whatever the document's base URL is.
    ParsedURL baseURI() const override { return ParsedURL(); }
    void insertedIntoDocument() override;
    void removedFromDocument() override;

    // Both maps are always null, so callers must test before use.
    NamedNodeMap* entities() const { return nullptr; }
    NamedNodeMap* notations() const { return nullptr; }
    const String& name() const { return m_name; }
    const String& publicId() const { return m_publicId; }
    const String& systemId() const { return m_systemId; }
    // Always a null string; no subset text is stored here.
    String internalSubset() const { return String(); }

private:
    DocumentType(Document*, const String& name, const String& publicId, const String& systemId);

    String m_name;
    String m_publicId;
    String m_systemId;
};
