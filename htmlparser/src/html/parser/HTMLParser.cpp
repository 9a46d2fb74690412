/*
 * Turns tokens into a node tree while keeping a linked stack of open elements beside the current
 * node. A token is filtered, made into a node and inserted; a node that takes children then
 * becomes current, and its stack entry remembers the node to go back to. End tags search the stack
 * and then pop entries, set formatting elements aside to be cloned, or hand misnesting to the
 * repair code. Pushes and pops raise the stack version, which outdates the remembered blocked
 * tags. Finishing empties the stack and clears the current node, after which tokens are ignored.
 */
#include "html/parser/HTMLParser.h"

#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DocumentType.h"
#include "dom/Text.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElementClasses.h"
#include "html/HTMLTagTable.h"
#include "html/parser/HTMLParserNodes.h"

HTMLParser::HTMLParser(HTMLDocument* document, bool)
    : m_document(document)
    , m_current(document)
{
    initializeStatics();
}

// A fragment starts in body mode, so enterBody has nothing to do, and unlike the document it is
// held by a counted reference.
HTMLParser::HTMLParser(DocumentFragment* fragment)
    : m_document(fragment->document())
    , m_current(fragment)
    , m_currentHold(fragment)
    , m_inBody(true)
    , m_fragment(true)
{
    initializeStatics();
}

HTMLParser::~HTMLParser()
{
    // The stack owns its entries through raw pointers, so those still open when finishParsing did
    // not run are deleted here.
    popAllOpenElements();
}

bool HTMLParser::inQuirksMode() const
{
    return m_document->parseMode() == Document::Compat;
}

// The document is stored without a counted reference; another node is held too, so that the raw
// pointer stays valid for as long as the entry needs it.
void HTMLParser::setRestore(OpenElementEntry* entry, Node* node)
{
    entry->restore = node;
    entry->restoreHold = node != m_document ? node : nullptr;
}

void HTMLParser::setCurrentNode(Node* node)
{
    m_current = node;
    m_currentHold = node != m_document ? node : nullptr;
}

void HTMLParser::takeCurrent(Node* node, CountedPtr<Node>&& hold)
{
    m_current = node;
    m_currentHold = std::move(hold);
}

CountedPtr<HTMLElement> HTMLParser::makeElement(const QualifiedName& tag)
{
    return ElementFactory::createHTMLElement(tag, m_document, m_form.get(), true);
}

TokenResult HTMLParser::parseToken(TokenRecord& token)
{
    // Credit is earned ahead of the early returns, so a token that is then dropped counts as well.
    m_repairCredit.earn();
    if (!m_current)
        return {};
    // While skipping, the awaited end tag ends the skip and is then handled as usual. A token
    // named like the current node also passes, and the rest are dropped.
    if (!m_skipUntil.isNull()) {
        if (!token.isStartTag && token.tagName == m_skipUntil)
            m_skipUntil = InternedString();
        else if (!m_current || token.tagName != m_current->localName())
            return {};
    }
    // In quirks mode a br end tag makes a line break, as its start tag would.
    if (!token.isStartTag && token.tagName == HTMLNames::brTag().localName() && inQuirksMode())
        token.isStartTag = true;
    if (!token.isStartTag) {
        processEndTag(token);
        return {};
    }
    if (token.tagName == textInterned && !token.text.isNull()
        && !hasLocalName(m_current, HTMLNames::scriptTag())) {
        if (m_inBody && !isSkipping() && !hasLocalName(m_current, HTMLNames::styleTag())
            && !hasLocalName(m_current, HTMLNames::titleTag()) && !isBlankText(token.text))
            m_haveContent = true;
        if (token.text.isEmpty())
            return {};
        CountedPtr<Node> last;
        unsigned left = token.text.length();
        // Each round makes one node and lowers the count of units left, so long text becomes
        // several siblings. When a piece is refused, those before it stay in the tree although the
        // result reports nothing placed.
        while (left) {
            CountedPtr<Node> text = Text::createWithLengthLimit(m_document, token.text, left, textNodeLimit);
            if (!insertIntoCurrent(text, token.selfClosing))
                return {};
            last = std::move(text);
        }
        return { true, std::move(last) };
    }
    CountedPtr<Node> node = createNodeForTag(token);
    if (!node)
        return {};
    node->setSourcePosition(token.sourcePosition);
    if (node->isHTMLElement()) {
        HTMLElement* element = static_cast<HTMLElement*>(node.get());
        element->setAttributeMap(token.attributes);
        captureObjectData(element);
        // The new element is not on the stack yet, so this can only close an earlier one of the
        // same name; two in a row become siblings instead of nesting.
        if (element->endTagRequirement() == HTMLElement::EndTagOptional)
            closeOpenElement(token.tagName);
    }
    if (insertIntoCurrent(node, token.selfClosing))
        return { true, std::move(node) };
    // The node was refused. Its attributes are dropped, and a map, form or head member that holds
    // it is cleared, so that later tokens do not work with an element outside the tree.
    if (node->isElementNode())
        static_cast<Element*>(node.get())->setAttributeMap(nullptr);
    if (node == m_map.get())
        m_map = nullptr;
    if (node == static_cast<Node*>(m_form.get()))
        m_form = nullptr;
    if (node == m_head.get())
        m_head = nullptr;
    return {};
}

CountedPtr<Node> HTMLParser::createNodeForTag(TokenRecord& token)
{
    CountedPtr<Node> result;
    // A handler that returns false has settled the token: its result is the node to insert, or
    // null for none. True asks for the plain element made below.
    if (StartTagHandler handler = startTagHandler(token.tagName)) {
        if (!handler(*this, token, result))
            return result;
    }
    // The tag rows and the tag names share their indexes, so the row's offset finds the name.
    if (const HTMLTagRow* row = HTMLTagTable::rowOf(token.tagName))
        return makeElement(*HTMLNames::tagNames[row - htmlTagRows]);
    return makeElement(QualifiedName(nullInterned, token.tagName, xhtmlNamespaceInterned));
}

bool HTMLParser::insertIntoCurrent(CountedPtr<Node> node, bool flat)
{
    // A refused node may be settled by a further insert of itself; run that as a loop. At the
    // block limit, the element made for the node can be closed again by the limit before the
    // node's next try, so a node that keeps meeting the limit is dropped after a few tries.
    bool retry = true;
    bool placed = false;
    unsigned limitedTries = 0;
    while (retry) {
        retry = false;
        bool limited = false;
        placed = insertOnce(node, flat, retry, limited);
        // With a bound of 3, the fourth limited try that asks for another one drops the node.
        if (retry && limited && ++limitedTries > limitedRetryBound)
            return false;
    }
    return placed;
}

bool HTMLParser::insertOnce(CountedPtr<Node>& node, bool& flat, bool& retry, bool& limited)
{
    const InternedString localName = node->localName();
    const int priority = node->isHTMLElement() ? static_cast<HTMLElement*>(node.get())->tagPriority() : 0;
    if (m_strayTableDepth > 0 && localName == HTMLNames::tableTag().localName())
        closeOpenElement(HTMLNames::tableTag());
    // Levels from 3 up count as blocks. The innermost entry matches its own tag at once, so each
    // call pops one entry, until the count is 4095 or the stack is empty.
    if (priority >= 3) {
        limited = m_blockLevelCount >= blockLevelLimit;
        while (m_blockLevelCount >= blockLevelLimit && m_open)
            closeOpenElement(m_open->tag);
    }
    ContainerNode* container = m_current->parserAddChild(node);
    if (!container)
        return recoverRefusedNode(node, flat, localName, priority, retry);
    if (priority > 0 && !flat) {
        // Getting the current node back means that the child does not take over as parent, so
        // nothing is pushed.
        if (container == m_current)
            return true;
        // The push must come before the change of current node, because it saves the old one in
        // the entry.
        pushOpenElement(localName, priority);
        container->beginParsingChildren();
        setCurrentNode(container);
        return true;
    }
    // This node never enters the stack, so no pop will finish its children later.
    node->finishParsingChildren();
    return true;
}

void HTMLParser::countOpen(const InternedString& tag, int delta)
{
    // Adding -1 wraps in unsigned arithmetic, so a count of 1 becomes 0 and the key is removed;
    // the map holds only tags that are open.
    const unsigned count = openCount(tag) + delta;
    if (count)
        m_openCounts.set(tag.impl(), count);
    else
        m_openCounts.remove(tag.impl());
}

void HTMLParser::pushOpenElement(const InternedString& tag, int level)
{
    // Each entry stores the answer for the stack up to itself, which spares later queries a walk.
    // A p, then a scoping tag, then some other tag store true, false, false.
    bool inScope = m_open && m_open->paragraphInScope;
    if (tag == HTMLNames::pTag().localName())
        inScope = true;
    else if (isScopingTag(tag))
        inScope = false;
    // The entry takes over the hold on the current node, so the caller has to set a new current
    // node next.
    OpenElementEntry* entry = new OpenElementEntry{ tag, level, false, inScope, m_current, std::move(m_currentHold),
                                                    m_open };
    m_open = entry;
    if (level >= 3)
        ++m_blockLevelCount;
    countOpen(tag, 1);
    ++m_stackVersion;
}

HTMLParser::OpenElementEntry* HTMLParser::unlinkTopEntry()
{
    OpenElementEntry* entry = m_open;
    ++m_stackVersion;
    if (m_current && m_current != entry->restore)
        m_current->finishParsingChildren();
    if (entry->level >= 3)
        --m_blockLevelCount;
    m_open = entry->next;
    countOpen(entry->tag, -1);
    // The closed element stays alive in |entry| until the caller is done with it.
    Node* closedNode = m_current;
    // The hold is moved out before takeCurrent overwrites it. From here on the entry's restore
    // fields carry the closed element instead of the outer node, and reopenFormattingElements
    // clones from them.
    CountedPtr<Node> closed = std::move(m_currentHold);
    takeCurrent(entry->restore, std::move(entry->restoreHold));
    entry->restore = closedNode;
    entry->restoreHold = std::move(closed);
    if (entry->stray)
        --m_strayTableDepth;
    entry->next = nullptr;
    return entry;
}

void HTMLParser::popOpenElement()
{
    delete unlinkTopEntry();
}

void HTMLParser::popAllOpenElements()
{
    while (m_open)
        popOpenElement();
}

void HTMLParser::closeInlineElements()
{
    while (m_open && isInlineNode(m_current))
        popOpenElement();
}

bool HTMLParser::paragraphInScope()
{
    return m_open && m_open->paragraphInScope;
}

void HTMLParser::closeParagraph()
{
    if (paragraphInScope())
        closeOpenElement(HTMLNames::pTag());
}

void HTMLParser::refreshParagraphAnswers(OpenElementEntry* stop)
{
    // The links run from inner to outer, but each answer depends on the entry outside it, so the
    // entries are gathered first and then visited in reverse, beginning with the answer of the
    // stop entry.
    std::vector<OpenElementEntry*> entries;
    for (OpenElementEntry* entry = m_open; entry && entry != stop; entry = entry->next)
        entries.push_back(entry);
    bool inScope = stop && stop->paragraphInScope;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->tag == HTMLNames::pTag().localName())
            inScope = true;
        else if (isScopingTag((*it)->tag))
            inScope = false;
        (*it)->paragraphInScope = inScope;
    }
}

void HTMLParser::closeOpenElement(const QualifiedName& tag)
{
    closeOpenElement(tag.localName());
}

void HTMLParser::closeOpenElement(const InternedString& tag)
{
    if (!openCount(tag) || isBlocked(tag))
        return;
    // A search that ends blocked closes nothing, so the repair credit pays for its walk; the walk
    // goes no further than the credit reaches, and an entry beyond that counts as blocked.
    const uint64_t reach = m_repairCredit.units() + 1;
    uint64_t walked = 0;
    int highestLevel = 0;
    OpenElementEntry* found = m_open;
    for (; found && found->tag != tag && walked < reach; found = found->next, ++walked)
        highestLevel = std::max(highestLevel, found->level);
    if (!found)
        return;
    // Only a strictly higher level in between prevents a plain close. When a level 1 entry has a
    // level 3 one inside it, its end tag meets 3 > 1: a formatting tag goes to repair, another tag
    // is noted as blocked and stays open.
    if (found->tag != tag || highestLevel > found->level) {
        if (found->tag == tag && isFormattingTag(tag)) {
            repairMisnestedFormatting(found);
        } else {
            m_repairCredit.pay(walked, 0);
            noteBlocked(tag);
        }
        return;
    }
    // Read before the loop, because popping deletes the found entry.
    const bool affected = isAffectedByFormattingRepair(found->tag);
    Collection collection;
    Node* tableParent = nullptr;
    while (m_open) {
        if (m_open->tag == tag) {
            const int strayDepth = m_strayTableDepth;
            popOpenElement();
            // A lower depth means that the popped entry was a stray one, so the first clone goes
            // to the parent of the nearest table around the current node rather than into that
            // node.
            if (strayDepth > 0 && m_strayTableDepth < strayDepth && collection.entries) {
                for (Node* node = m_current; node; node = node->parentNode()) {
                    if (hasLocalName(node, HTMLNames::tableTag())) {
                        tableParent = node->parentNode();
                        break;
                    }
                }
            }
            break;
        }
        // The depth starts at 1 and must stay below 200, so 199 formatting entries are offered for
        // collection and further ones are just popped.
        if (affected && isFormattingTag(m_open->tag) && collection.depth++ < collectDepthLimit) {
            collectOrPop(collection);
            continue;
        }
        popOpenElement();
    }
    reopenFormattingElements(collection.entries, tableParent);
}

bool HTMLParser::isBlocked(const InternedString& tag) const
{
    return m_blockedVersion == m_stackVersion && m_blockedTags.contains(tag.impl());
}

void HTMLParser::noteBlocked(const InternedString& tag)
{
    // Tags noted for an older stack are thrown out before the version is updated; otherwise
    // isBlocked would take them as current.
    if (m_blockedVersion != m_stackVersion) {
        m_blockedTags.clear();
        m_blockedVersion = m_stackVersion;
    }
    m_blockedTags.set(tag.impl(), true);
}

void HTMLParser::collectOrPop(Collection& collection)
{
    OpenElementEntry*& collected = collection.entries;
    // The counter is 0 for the first of a run, so 19 further matches can be kept and the 20th is
    // popped without a clone.
    if (collected && collected->tag == m_open->tag && mapsEquivalent(m_open->restore, collected->restore))
        ++collection.redundant;
    else
        collection.redundant = 0;
    // The entry's element is the current node, which its reopening clones.
    if (collection.redundant >= redundancyLimit
        || !m_repairCredit.pay(shallowCloneSizeUpTo(m_current, m_repairCredit.units() + 1), 1)) {
        popOpenElement();
        return;
    }
    // Entries come off innermost first and go to the front, so with b around i the list ends up as
    // b, i, the order in which they are reopened.
    OpenElementEntry* entry = unlinkTopEntry();
    entry->next = collected;
    collected = entry;
}

void HTMLParser::reopenFormattingElements(OpenElementEntry* collected, Node* tableParent)
{
    CountedPtr<Node> tableParentHold(tableParent);
    while (OpenElementEntry* entry = collected) {
        collected = entry->next;
        CountedPtr<Node> clone = entry->restore->cloneNode(false);
        ExceptionCode ec = 0;
        // Only the first clone can go beside the table, ahead of the parent's last child. The
        // pointer is cleared below, so each later clone nests in the one before it.
        if (tableParent)
            tableParent->insertBefore(clone, tableParent->lastChild(), ec);
        else
            m_current->appendChild(clone, ec);
        pushOpenElement(entry->tag, entry->level);
        clone->beginParsingChildren();
        if (tableParent) {
            m_open->stray = true;
            ++m_strayTableDepth;
        }
        tableParent = nullptr;
        setCurrentNode(clone.get());
        delete entry;
    }
}

void HTMLParser::processEndTag(TokenRecord& token)
{
    // The form is forgotten even when the close below finds nothing to pop, so later elements are
    // made without it.
    if (token.tagName == HTMLNames::formTag().localName() && m_form)
        m_form = nullptr;
    else if (token.tagName == HTMLNames::mapTag().localName())
        m_map = nullptr;
    OpenElementEntry* innermost = m_open;
    closeOpenElement(token.tagName);
    // An unchanged stack top means that no paragraph was closed. The token is replayed as a start
    // tag and the paragraph closed again, so a lone p end tag leaves an empty paragraph.
    if (token.tagName == HTMLNames::pTag().localName() && m_open == innermost) {
        token.isStartTag = true;
        parseToken(token);
        closeOpenElement(HTMLNames::pTag());
    }
}

void HTMLParser::ensureHeadElement()
{
    if (m_head)
        return;
    if (!m_document->documentElement())
        insertIntoCurrent(makeElement(HTMLNames::htmlTag()), false);
    Element* documentElement = m_document->documentElement();
    if (!documentElement)
        return;
    m_head = makeElement(HTMLNames::headTag());
    Element* body = m_document->body();
    ExceptionCode ec = 0;
    documentElement->insertBefore(m_head, body, ec);
    // A failed insert clears the member, so a later call can try again.
    if (ec) {
        m_head = nullptr;
        return;
    }
    // The head is opened only while there is no body; a late one is placed before the body and
    // leaves the stack alone.
    if (!body) {
        pushOpenElement(HTMLNames::headTag().localName(), m_head->tagPriority());
        setCurrentNode(m_head.get());
    }
}

void HTMLParser::enterBody()
{
    if (m_inBody)
        return;
    // The flag is set before the insert so that a nested call returns at once, and the pending
    // block is moved out so that it is placed only once.
    m_inBody = true;
    if (CountedPtr<Node> block = std::move(m_pendingIsIndex))
        insertIntoCurrent(block, true);
}

void HTMLParser::processDoctype(const DoctypeRecord& doctype)
{
    // Only the first doctype counts, and only while the document itself is current, that is, with
    // no element open.
    if (m_document->doctype() || m_fragment || m_current != m_document)
        return;
    auto toString = [](const std::u16string& units) {
        return String(units.data(), units.size());
    };
    m_document->parserAddChild(DocumentType::create(m_document, toString(doctype.name), toString(doctype.publicId),
                                                    toString(doctype.systemId)));
}

void HTMLParser::finishParsing()
{
    // Input that made no element still gets an html element.
    if (m_current == m_document && !m_document->documentElement())
        insertIntoCurrent(makeElement(HTMLNames::htmlTag()), false);
    popAllOpenElements();
    // Cleared after the pops, since each pop sets the current node again; the null makes
    // parseToken drop later tokens.
    m_current = nullptr;
    m_currentHold = nullptr;
    // A fragment only borrows its document, whose own parsing must not be reported as finished.
    if (!m_fragment)
        m_document->finishedParsing();
}
