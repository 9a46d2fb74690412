// The style sheets of one document, in the order of its style elements.
#pragma once

#include "css/StyleSheet.h"

class Document;

class StyleSheetList : public RefCounted<StyleSheetList> {
public:
    static CountedPtr<StyleSheetList> create(Document* document) { return adoptRef(new StyleSheetList(document)); }
    ~StyleSheetList() { destroy(); }

    unsigned length() const { return static_cast<unsigned>(m_sheets.size()); }
    StyleSheet* item(unsigned index) const { return index < length() ? m_sheets[index].get() : nullptr; }
    Document* document() const { return m_document; }
    void clearDocument() { m_document = nullptr; }
    // Puts the sheets in place of the old ones, then releases the old ones.
    void swap(Vector<CountedPtr<StyleSheet>>& sheets) { std::swap(m_sheets, sheets); }
    // Releases every sheet.
    void destroy() { m_sheets = Vector<CountedPtr<StyleSheet>>(); }

private:
    explicit StyleSheetList(Document* document) : m_document(document) {}

    Document* m_document;
    Vector<CountedPtr<StyleSheet>> m_sheets;
};
