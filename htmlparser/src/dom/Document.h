// The root node of a page: its node factories and name checks, adoption, body and head, the id
// map, the document type, title and referrer, and the two counts that keep it alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dom/CarriedNames.h"
#include "dom/CollectionState.h"
#include "dom/CollectionVersions.h"
#include "dom/ContainerNode.h"
#include "dom/DocumentIdMap.h"
#include "dom/HTMLCollection.h"
#include "dom/QualifiedName.h"
#include "dom/UnlinkLog.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/Vector.h"

class Attr;
class CDATASection;
class Comment;
class CSSStyleSheet;
class DocumentFragment;
class DocumentType;
class EntityReference;
class NodeIterator;
class PageFrame;
class StyleSheetList;
class Text;
class Tokenizer;

class Document : public ContainerNode {
public:
    enum ParseMode { Compat = 0, AlmostStrict = 1, Strict = 2 };

    static CountedPtr<Document> create(PageFrame* frame, bool isXHTML);
    ~Document() override;

    String nodeName() const override;
    NodeType nodeType() const override { return DOCUMENT_NODE; }
    CountedPtr<Node> cloneNode(bool deep) override { return nullptr; }
    ParsedURL baseURI() const override { return m_baseURL; }
    bool childTypeAllowed(NodeType) const override;
    bool canReplaceChild(Node* newChild, Node* oldChild) override;
    void childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta) override;

    virtual CountedPtr<Element> createElement(const String& name, ExceptionCode&);
    virtual CountedPtr<Element> createElementNS(const String& namespaceURI, const String& qualifiedName, ExceptionCode&);
    virtual bool isHTMLDocument() const { return false; }
    virtual bool bodyIsFrameset() const { return false; }
    virtual void chooseParseMode() {}

    // Elements of a known name; an HTML document's element classes come from the element factory.
    virtual CountedPtr<Element> createElement(const QualifiedName&, bool createdByParser);

    CountedPtr<Text> createTextNode(const String& data);
    CountedPtr<Comment> createComment(const String& data);
    CountedPtr<DocumentFragment> createDocumentFragment();
    CountedPtr<CDATASection> createCDATASection(const String& data, ExceptionCode&);
    CountedPtr<EntityReference> createEntityReference(const String& name, ExceptionCode&);
    CountedPtr<Attr> createAttribute(const String& name, ExceptionCode&);
    CountedPtr<Attr> createAttributeNS(const String& namespaceURI, const String& qualifiedName, ExceptionCode&,
                                       bool skipNamespaceChecks = false);
    CountedPtr<Node> adoptNode(CountedPtr<Node> source, ExceptionCode&);

    static bool isValidName(const String&);
    // Splits a qualified name; false with the code set when the name is refused.
    static bool parseQualifiedName(const String& qualifiedName, String& prefix, String& localName, ExceptionCode&);

    Element* documentElement() const;
    Element* body() const;
    Element* head() const;
    void setBody(CountedPtr<Element>, ExceptionCode&);

    DocumentType* doctype() const { return m_docType.get(); }
    void setDocType(DocumentType*);

    Element* getElementById(const InternedString& id);
    // More elements carry the id than the map holds.
    bool hasDuplicateId(const InternedString& id) const { return m_idMap.isDuplicate(id); }
    void addElementById(const InternedString& id, Element*);
    void removeElementById(const InternedString& id, Element*);
    // Drops the id entry of an element that leaves the tree or dies, when it still names it.
    void forgetElementId(Element*);
    // Whether an element outside the document may name an id: only a search of the tree for a
    // duplicate id registers one. Until then a subtree leaving a tree outside the document has no
    // id entry to drop.
    bool mayRegisterIdOutside() const { return m_registeredIdOutside; }

    // A node of another document was linked below one of this document's nodes without being
    // adopted. Until then every descendant of this document's nodes belongs to this document.
    void noteForeignDescendant() { m_hasForeignDescendant = true; }
    bool hasForeignDescendant() const { return m_hasForeignDescendant; }

    const String& title() const { return m_title; }
    void setTitle(const String& title, Element* titleElement) { m_title = title; }
    void removeTitleElement(Element*) {}
    void removeImageMap(Element*) {}
    void setCharset(const String&) {}
    void setDomain(const String&) {}
    const String& referrer() const { return m_referrer; }
    void setReferrer(const String& referrer) { m_referrer = referrer; }

    virtual const ParsedURL& url() const { return m_url; }
    virtual ParsedURL completeURL(const String&) const;
    const String& documentURI() const { return m_documentURI; }
    void setURL(const ParsedURL&);
    void setLocationURL(const ParsedURL&);
    void setDocumentURI(const String&);

    PageFrame* frame() const { return m_frame; }
    void setFrame(PageFrame* frame)
    {
        m_frame = frame;
        m_hadFrame = m_hadFrame || frame;
    }
    // True once the document has had a frame, even after the frame let it go.
    bool hadFrame() const { return m_hadFrame || m_frame; }
    // Set when a script gives the window an onload handler (attachEvent or the onload property):
    // the host then runs the page's onload code.
    bool hasWindowOnload() const { return m_hasWindowOnload; }
    void setHasWindowOnload() { m_hasWindowOnload = true; }
    int parseMode() const { return m_parseMode; }
    void setParseMode(int mode) { m_parseMode = mode; }
    bool isXHTML() const { return m_isXHTML; }
    int domTreeVersion() const { return m_domTreeVersion; }
    // Raised with the DOM tree version and also by every link and unlink of a child and every
    // attribute change: the changes that can alter what a collection holds. Collection caches,
    // and the ends that node-list walks found, hold for one value; no two documents share one.
    uint64_t collectionVersion() const { return m_collectionVersion; }
    void raiseCollectionVersion() { m_collectionVersion = CollectionVersions::next(); }
    // Every node taken out of a container of this document.
    UnlinkLog& unlinkLog() { return m_unlinkLog; }
    // Start tags the tokenizers of this document have counted against the parse limits.
    uint32_t countStartTag() { return ++m_startTagCount; }
    uint32_t countIframeStartTag() { return ++m_iframeStartTagCount; }
    uint32_t startTagCount() const { return m_startTagCount; }
    uint32_t iframeStartTagCount() const { return m_iframeStartTagCount; }
    void incDOMTreeVersion()
    {
        ++m_domTreeVersion;
        raiseCollectionVersion();
    }
    bool parsing() const { return m_parsing; }
    void setParsing(bool parsing) { m_parsing = parsing; }
    // The tree builder reports the end of the input.
    void finishedParsing() { m_parsing = false; }

    // Parsing into the document: the main tokenizer takes the page's source, the write tokenizer
    // what scripts write. Null for a document that parses nothing.
    virtual std::unique_ptr<Tokenizer> makeTokenizer();
    Tokenizer* tokenizer() const { return m_tokenizer.get(); }
    Tokenizer* writeTokenizer() const { return m_writeTokenizer.get(); }
    void open();
    void implicitOpen();
    void write(const String&);
    void writeln(const String&);
    void close();
    void implicitClose();
    // Appends, in document order, the anchors scripts clicked / the forms scripts submitted.
    void collectClickedAnchors(std::vector<Element*>&);
    void collectSubmittedForms(std::vector<Element*>&);
    // The location's display form, "/" added without a path, printable ASCII only; kept and copied.
    std::u16string locationAsStdWString();

    // Decoded OBJECT data, one byte string per element, in the order the tree builder met them.
    void appendObjectData(std::string data) { m_objectDataList.push_back(std::move(data)); }
    const std::vector<std::string>& objectDataList() const { return m_objectDataList; }

    // Collections whose base is the document.
    CountedPtr<HTMLCollection> images();
    CountedPtr<HTMLCollection> applets();
    CountedPtr<HTMLCollection> embeds();
    CountedPtr<HTMLCollection> forms();
    CountedPtr<HTMLCollection> links();
    CountedPtr<HTMLCollection> anchors();
    CountedPtr<HTMLCollection> scripts();
    CountedPtr<HTMLCollection> all();
    CountedPtr<HTMLCollection> windowNamedItems(const String& name);
    CountedPtr<HTMLCollection> documentNamedItems(const String& name);
    // The shared record of the document's collections of a type from 0 to 9.
    CollectionState* collectionCache(int type) { return &m_collectionCaches[type]; }
    // The shared record of the named items of type 10 or 11 under a name that an element of the
    // document carries, made on first use; null for any other name.
    SharedCollectionState* nameCollectionInfo(int type, const String& name);
    // False only when no element of the document carries the value as its id or name, so that no
    // element below the document can match it by either.
    bool mayCarryName(const InternedString& value) const
    {
        return m_hasForeignDescendant || m_carriedNames.mayBeCarried(value);
    }
    // The values the document's elements carry; elements keep it informed.
    CarriedNames& carriedNames() { return m_carriedNames; }

    // The number of the document's nodes that keep node-list caches.
    int nodeListCacheCount() const { return m_nodeListCacheCount; }
    void addNodeListCache() { ++m_nodeListCacheCount; }
    void removeNodeListCache() { --m_nodeListCacheCount; }
    void detachNodeIterator(NodeIterator*) {}

    // The parent sheet of inline styles, made on first use.
    CSSStyleSheet* elementSheet();
    StyleSheetList* styleSheets() const { return m_styleSheetList.get(); }
    // The document holds no text decoder: its encoding name is the null string.
    String inputEncoding() const { return String(); }
    // Lists the sheets of the style elements in the tree, each parsed again from its element's
    // text when that changed; nothing happens while no child list, text, style element's sheet
    // or type changed since the last time.
    void styleSheetsChanged();
    // A style element of the document made or dropped its sheet, or its type changed.
    void styleElementChanged() { m_styleSheetsListed = false; }
    // The style elements whose parent chain reaches the document, in document order: found by
    // one walk of the tree, made again only once a child list anywhere changed.
    const Vector<Node*>& styleSheetNodes();
    // The number of the walk that found them (0 before the first), unique in the process.
    uint64_t styleSheetWalk() const { return m_styleSheetWalk; }
    // Set by the CSS grammar; nothing reads them.
    bool usesDescendantRules() const { return m_usesDescendantRules; }
    void setUsesDescendantRules(bool flag) { m_usesDescendantRules = flag; }
    bool usesSiblingRules() const { return m_usesSiblingRules; }
    void setUsesSiblingRules(bool flag) { m_usesSiblingRules = flag; }
    bool usesRemUnits() const { return m_usesRemUnits; }
    void setUsesRemUnits(bool flag) { m_usesRemUnits = flag; }

    // The document's own nodes, while they live, in the native memory budget at a fixed size each
    // (what a parsed element takes on the heap; other nodes take less); garbage is reclaimed
    // before a node passes the limit.
    static constexpr uint64_t nodeBudgetBytes = 384;
    void countNode() { m_nodeMemory.require(nodeBudgetBytes); }
    void uncountNode() { m_nodeMemory.shrink(nodeBudgetBytes); }

    // Holds that the document's own nodes keep on it.
    void selfOnlyRef() { ++m_selfOnlyRefCount; }
    void selfOnlyDeref();
    int selfOnlyRefCount() const { return m_selfOnlyRefCount; }

protected:
    Document(PageFrame* frame, bool isXHTML);
    void removedLastRef() override;

private:
    bool namespaceChecksRefuse(const QualifiedName&, bool forAttribute) const;
    CountedPtr<HTMLCollection> collection(HTMLCollection::Type);
    // Empties every collection record, before the children they may name go.
    void resetCollectionCaches();
    void updateBaseURL();
    // Lets the sheets go, telling them the document is gone.
    void releaseStyleSheets();

    PageFrame* m_frame;
    bool m_hadFrame = false;
    ParsedURL m_url;
    ParsedURL m_baseURL;
    ParsedURL m_locationURL;
    String m_documentURI;
    CountedPtr<DocumentType> m_docType;
    int m_parseMode = Strict;
    mutable CountedPtr<Element> m_documentElementCache;
    int m_domTreeVersion = 0;
    uint64_t m_collectionVersion = CollectionVersions::next();
    UnlinkLog m_unlinkLog;
    uint32_t m_startTagCount = 0;
    uint32_t m_iframeStartTagCount = 0;
    String m_title;
    DocumentIdMap m_idMap;
    bool m_registeredIdOutside = false;
    bool m_hasForeignDescendant = false;
    int m_selfOnlyRefCount = 0;
    NativeMemoryBudget::Share m_nodeMemory;
    CollectionState m_collectionCaches[HTMLCollection::documentCacheTypeCount];
    CarriedNames m_carriedNames;
    bool m_isXHTML;
    bool m_hasWindowOnload = false;
    int m_nodeListCacheCount = 0;
    String m_referrer;
    CountedPtr<CSSStyleSheet> m_elementSheet;
    CountedPtr<StyleSheetList> m_styleSheetList;
    // Not counted: a node leaves the tree before it dies, which makes the list stale.
    Vector<Node*> m_styleSheetNodes;
    uint64_t m_styleSheetNodesLinks = 0;  // the count of style links the list was found under
    uint64_t m_styleSheetWalk = 0;
    // What styleSheetList was made under.
    bool m_styleSheetsListed = false;
    uint64_t m_styleSheetsLinks = 0;
    uint64_t m_styleSheetsTexts = 0;
    bool m_usesDescendantRules = false;
    bool m_usesSiblingRules = false;
    bool m_usesRemUnits = false;
    bool m_parsing = false;
    std::vector<std::string> m_objectDataList;
    std::unique_ptr<Tokenizer> m_tokenizer;
    std::unique_ptr<Tokenizer> m_writeTokenizer;
    std::u16string m_location;
};
