// The tree builder: turns the tokenizer's tokens into nodes, keeps the stack of open elements,
// closes elements on end tags, makes the html, head, body and table parts that markup leaves out,
// repairs misnested formatting and, with the content-model switch on, places refused nodes.
#pragma once

#include <vector>

#include "dom/Node.h"
#include "dom/PointerHashMap.h"
#include "html/parser/RepairCredit.h"
#include "html/parser/TokenSink.h"
#include "platform/InternedString.h"

class Document;
class DocumentFragment;
class HTMLDocument;
class HTMLElement;
class HTMLFormElement;

class HTMLParser : public TokenSink {
public:
    HTMLParser(HTMLDocument*, bool reportErrors);
    explicit HTMLParser(DocumentFragment*);
    ~HTMLParser() override;
    HTMLParser(const HTMLParser&) = delete;
    HTMLParser& operator=(const HTMLParser&) = delete;

    TokenResult parseToken(TokenRecord&) override;
    void processDoctype(const DoctypeRecord&) override;
    void finishParsing() override;
    bool isSkipping() const override { return !m_skipUntil.isNull(); }

    // Decoded OBJECT data as markup, in the order the elements were made.
    std::vector<String>& decodedObjectData() { return m_decodedObjectData; }

    // Builds the start-tag handler map and the tag sets; later calls do nothing.
    static void initializeStatics();

    static constexpr unsigned blockLevelLimit = 4096;
    static constexpr unsigned textNodeLimit = 65536;
    // A node whose tries keep meeting the block limit is dropped once more of them than this
    // asked for another.
    static constexpr unsigned limitedRetryBound = 3;
    // A close collects formatting entries while this depth counter, from 1, stays below it.
    static constexpr unsigned collectDepthLimit = 200;
    static constexpr unsigned redundancyLimit = 20;

    // Handlers and tag tests (HTMLParserHandlers.cpp, HTMLParserTagSets.cpp).
    using StartTagHandler = bool (*)(HTMLParser&, TokenRecord&, CountedPtr<Node>& result);
    static StartTagHandler startTagHandler(const InternedString&);
    static bool isFormattingTag(const InternedString&);
    static bool isAffectedByFormattingRepair(const InternedString&);
    static bool isHeadingTag(const InternedString&);
    static bool isScopingTag(const InternedString&);
    bool isInlineNode(Node*) const;
    static bool isTableSectionNode(Node*);
    static bool isTablePartNode(Node*);
    static bool isTableRelatedNode(Node*);

private:
    friend struct StartTagHandlers;

    struct OpenElementEntry {
        InternedString tag;
        int level;
        bool stray;
        // Whether a "p" is in scope with this entry innermost.
        bool paragraphInScope;
        // Current again when the entry is popped; held unless it is the document.
        Node* restore;
        CountedPtr<Node> restoreHold;
        OpenElementEntry* next;
    };

    void setRestore(OpenElementEntry*, Node*);
    void setCurrentNode(Node*);
    void takeCurrent(Node*, CountedPtr<Node>&&);

    CountedPtr<Node> createNodeForTag(TokenRecord&);
    bool insertIntoCurrent(CountedPtr<Node>, bool flat);
    // |limited| tells whether the block limit closed entries before the try.
    bool insertOnce(CountedPtr<Node>&, bool& flat, bool& retry, bool& limited);
    void pushOpenElement(const InternedString& tag, int level);
    OpenElementEntry* unlinkTopEntry();
    void popOpenElement();
    void popAllOpenElements();
    void closeInlineElements();
    void closeOpenElement(const InternedString& tag);
    void closeOpenElement(const QualifiedName& tag);
    // Formatting entries set aside by a close, outermost first, to be reopened as clones.
    struct Collection {
        OpenElementEntry* entries = nullptr;
        unsigned depth = 1;
        unsigned redundant = 0;
    };
    // Moves the innermost entry to the front of the collection, or pops it when it is the 20th
    // equivalent one in a row or the repair credit cannot pay for its clone.
    void collectOrPop(Collection&);
    void reopenFormattingElements(OpenElementEntry* collected, Node* tableParent);
    void processEndTag(TokenRecord&);
    bool paragraphInScope();
    void closeParagraph();
    void skipUntilEndTag(const InternedString& tag) { m_skipUntil = tag; }
    void ensureHeadElement();
    void enterBody();
    void captureObjectData(HTMLElement*);
    CountedPtr<HTMLElement> makeElement(const QualifiedName& tag);
    bool nestingBelowRedundancyLimit(const InternedString& tag) const;
    bool isBlocked(const InternedString& tag) const;
    void noteBlocked(const InternedString& tag);
    CountedPtr<Node> buildIsIndexBlock(TokenRecord&);
    bool parsingFragment() const { return m_fragment; }
    bool inQuirksMode() const;
    unsigned openCount(const InternedString& tag) const { return m_openCounts.get(tag.impl()); }
    void countOpen(const InternedString& tag, int delta);
    // Recomputes the stored paragraph answers from the innermost entry down to |stop|.
    void refreshParagraphAnswers(OpenElementEntry* stop);

    // Repair and recovery (HTMLParserRepair.cpp).
    void repairMisnestedFormatting(OpenElementEntry* elem);
    // Pays, before a repair pass changes anything, for what it does: the open entries from maxElem
    // to elem that it steps over (and |walked| more that the repair's first walk passed), the
    // subtree of the block it moves, the ancestors that its insertions check, and its clones with
    // their attributes.
    bool payForPass(uint64_t walked, OpenElementEntry* maxElem, OpenElementEntry* elem, Node* residual, Node* block,
                    bool between);
    // A repair refused before its first pass leaves the stack as it was: the credit pays for the
    // |walked| entries that its search passed, and until the stack changes, later end tags of the
    // tag are answered without a walk.
    void refuseRepair(OpenElementEntry* elem, uint64_t walked);
    // Settles a refused node: false drops it, true placed it; |retry| asks for one more insert.
    bool recoverRefusedNode(CountedPtr<Node>& n, bool& flat, const InternedString& localName, int priority,
                            bool& retry);
    bool recoverByCurrentNode(CountedPtr<Node>& n, bool& flat, bool givenFlat, const InternedString& localName,
                              bool& retry);
    bool recoverStrayTableContent(CountedPtr<Node>& n, bool flat, const InternedString& localName, int priority,
                                  bool& retry);
    bool insertImplicit(CountedPtr<Node>);
    // Closes the current element's tag; true (asking for one more insert) when that changed the
    // current node.
    bool closeCurrentTag(bool& retry);
    bool closeAndRetry(const QualifiedName& tag, bool& retry);

    Document* m_document;
    Node* m_current;
    CountedPtr<Node> m_currentHold;
    OpenElementEntry* m_open = nullptr;
    unsigned m_blockLevelCount = 0;
    CountedPtr<HTMLFormElement> m_form;
    CountedPtr<HTMLElement> m_map;
    CountedPtr<HTMLElement> m_head;
    CountedPtr<Node> m_pendingIsIndex;
    bool m_inBody = false;
    bool m_haveContent = false;
    bool m_haveFrameset = false;
    InternedString m_skipUntil;
    bool m_fragment = false;
    int m_strayTableDepth = 0;
    RepairCredit m_repairCredit;
    PointerHashMap<StringData, unsigned> m_openCounts;
    // Raised by every change of the stack; an end tag found blocked behind a higher-level entry
    // stays blocked until the stack changes. m_blockedTags holds the tags found blocked at
    // m_blockedVersion.
    unsigned m_stackVersion = 0;
    PointerHashMap<StringData, bool> m_blockedTags;
    unsigned m_blockedVersion = 0;
    std::vector<String> m_decodedObjectData;
};
