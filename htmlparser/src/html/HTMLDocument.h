// The document of every page: parse mode from the DOCTYPE, HTML elements from the element
// factory, the children a document accepts, the counted names behind the document's named
// properties, and the script-visible shortcuts.
#pragma once

#include <memory>

#include "dom/Document.h"
#include "dom/PointerHashMap.h"


class HTMLDocument : public Document {
public:
    static CountedPtr<HTMLDocument> create(PageFrame* frame = nullptr);
    ~HTMLDocument() override;

    bool childAllowed(Node* child) override;
    CountedPtr<Element> createElement(const String& name, ExceptionCode&) override;
    CountedPtr<Element> createElement(const QualifiedName&, bool createdByParser) override;
    bool isHTMLDocument() const override { return true; }
    bool bodyIsFrameset() const override;
    void chooseParseMode() override;
    // A tokenizer of this document whose tree builder builds into it.
    std::unique_ptr<Tokenizer> makeTokenizer() override;

    // Empty names are not counted. Each counted name is held until its count drops to 0.
    void countItemName(const InternedString&);
    void uncountItemName(const InternedString&);
    void countItemId(const InternedString&);
    void uncountItemId(const InternedString&);
    unsigned itemNameCount(const InternedString& name) const { return m_itemNames.count(name); }
    unsigned itemIdCount(const InternedString& name) const { return m_itemIds.count(name); }

    String compatMode() const;
    String designMode() const { return "off"; }
    Element* activeElement() const { return body(); }
    String dir() const;
    void setDir(const String&);
    String alinkColor() const;
    String bgColor() const;
    String fgColor() const;
    String linkColor() const;
    String vlinkColor() const;
    void setAlinkColor(const String&);
    void setBgColor(const String&);
    void setFgColor(const String&);
    void setLinkColor(const String&);
    void setVlinkColor(const String&);

private:
    explicit HTMLDocument(PageFrame* frame);

    // Counts per interned name, keyed by the body's address; each key holds one reference.
    class NameCountMap {
    public:
        ~NameCountMap();
        void add(const InternedString&);
        void remove(const InternedString&);
        unsigned count(const InternedString& name) const { return m_counts.get(name.impl()); }

    private:
        PointerHashMap<StringData, unsigned> m_counts;
    };

    NameCountMap m_itemNames;
    NameCountMap m_itemIds;
};
