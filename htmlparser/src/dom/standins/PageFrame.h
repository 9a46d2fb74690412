// Stand-in for the per-worker page frame until the script bindings exist: a document with a frame
// makes attribute listeners and serialises its elements.
#pragma once

class Document;

class PageFrame {
public:
    explicit PageFrame(Document* document = nullptr)
        : m_document(document)
    {
    }
    Document* document() const { return m_document; }

private:
    Document* m_document;  // not counted
};
