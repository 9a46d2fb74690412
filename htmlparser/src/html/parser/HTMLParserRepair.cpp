// Repair of formatting elements closed across blocks, and the placing of nodes that the current
// node refuses (only while the content-model switch is on).
#include <vector>

#include "dom/Document.h"
#include "dom/Text.h"
#include "html/HTMLElementClasses.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLParserNodes.h"

namespace {

// Moves every child of |from| to the end of |to|, each held until it is linked again.
void moveChildren(Node* from, Node* to)
{
    // The first child is fetched anew each time, since each removal brings the next one to the
    // front.
    while (CountedPtr<Node> child = from->firstChild()) {
        ExceptionCode ec = 0;
        from->removeChild(child.get(), ec);
        // A child that cannot be removed would stay first and keep the loop running for ever.
        if (ec)
            return;
        to->appendChild(child, ec);
    }
}

// Sets on |target| every attribute of |source| that |target| lacks.
void mergeMissingAttributes(Element* target, Element* source)
{
    NamedNodeMap* map = source->attributeMap(true);
    if (!target || !map)
        return;
    for (unsigned i = 0; i < map->length(); ++i) {
        Attribute* attribute = map->attributeItem(i);
        // The target's own values win: with class "a" on the target, and class "b" and id "x" on
        // the source, only the id is copied.
        if (target->getAttributeQName(attribute->name()).isNull()) {
            ExceptionCode ec = 0;
            target->setAttributeQName(attribute->name(), attribute->value(), ec);
        }
    }
}

bool isElementOf(Node* node, std::initializer_list<const QualifiedName*> tags)
{
    // A null node or one that is not an HTML element matches no tag, so callers need not test for
    // either.
    for (const QualifiedName* tag : tags) {
        if (hasLocalName(node, *tag))
            return true;
    }
    return false;
}

bool isBlankTextNode(Node* node)
{
    // Empty text counts as blank too.
    return node->isTextNode() && isBlankText(static_cast<Text*>(node)->data());
}

// The nodes of |root|'s subtree, which its removal notifies, counted no further than |limit|.
uint64_t subtreeSizeUpTo(Node* root, uint64_t limit)
{
    // A result equal to the limit means at least that many.
    uint64_t count = 0;
    for (Node* node = root; node && count < limit; node = node->traverseNextNode(root))
        ++count;
    return count;
}

bool isFormattingElement(Node* node)
{
    // Judges the node by its own name, whatever the tag of the stack entry that refers to it. The
    // node must not be null.
    return node->isElementNode() && HTMLParser::isFormattingTag(node->localName());
}

// |node| and its ancestors, which an insertion into it walks, counted no further than |limit|.
uint64_t ancestryUpTo(Node* node, uint64_t limit)
{
    uint64_t count = 0;
    for (; node && count < limit; node = node->parentNode())
        ++count;
    return count;
}

}  // namespace

// Each entry's restore is the node around its element, so an element's own node is found in the
// entry just inside it, or in m_current for the innermost. Take a b holding "1" and an open p
// holding "2", when the b is closed: the p moves out to stand after the b, and its content is
// wrapped in a copy of the b. The b keeps "1", and later text goes into the p without being bold.
// On success elem is deleted, so the caller must not use it afterwards.
void HTMLParser::repairMisnestedFormatting(OpenElementEntry* elem)
{
    // Kept now because elem moves up the stack and may be deleted, while the entries below it stay
    // where they are.
    OpenElementEntry* const below = elem->next;
    // The entries above elem's level, innermost first, each with the entry just inside it. A pass
    // takes the outermost and puts elem just inside it; the entries further in stay as they are,
    // so one walk of the stack serves every pass.
    struct Higher {
        OpenElementEntry* entry;
        OpenElementEntry* inside;
    };
    std::vector<Higher> higher;
    OpenElementEntry* prev = nullptr;
    OpenElementEntry* entry = m_open;
    uint64_t walked = 0;
    for (; entry && entry != elem; entry = entry->next) {
        ++walked;
        if (entry->level > elem->level) {
            // One entry that may not be repaired across refuses the whole repair before anything
            // has changed.
            if (!isAffectedByFormattingRepair(entry->tag))
                return refuseRepair(elem, walked);
            higher.push_back({ entry, prev });
        }
        prev = entry;
    }
    // Either elem is not on the stack or nothing above it has a higher level, so there is no block
    // to move.
    if (!entry || higher.empty())
        return refuseRepair(elem, walked);
    OpenElementEntry* lastMaxElem = nullptr;
    bool finished = false;
    while (!finished) {
        const bool firstPass = !lastMaxElem;
        OpenElementEntry* const maxElem = higher.back().entry;
        OpenElementEntry* const prevMaxElem = higher.back().inside;
        higher.pop_back();
        finished = higher.empty();
        lastMaxElem = maxElem;

        // After the walk prev is the entry just inside elem, so its restore is elem's own node.
        // The block is found the same way from the entry inside maxElem.
        CountedPtr<Node> residual = prev->restore;
        CountedPtr<Node> block = prevMaxElem ? prevMaxElem->restore : m_current;
        CountedPtr<Node> parent = elem->restore;
        // True when more than elem's node lies around the block. For b, i, p the p's restore is
        // the i, whose parent is the b and not the b's parent; for b, p it is the b itself, and
        // this is false.
        const bool between = maxElem->restore->parentNode() != elem->restore;
        // The first pass also pays for the walk that found the passes.
        if (!parent->childAllowed(block.get())
            || !payForPass(firstPass ? walked : 0, maxElem, elem, residual.get(), block.get(), between)) {
            // Nothing has been touched in the first pass, so the repair can be refused as a whole.
            // After an earlier pass the tree and stack are already changed but consistent, with
            // elem still open further in, and the work just stops there.
            if (firstPass)
                return refuseRepair(elem, walked);
            return refreshParagraphAnswers(below);
        }
        if (firstPass)
            ++m_stackVersion;

        if (between) {
            OpenElementEntry* inside = maxElem;
            // Entries between the block and elem that are not formatting are closed here. The
            // entry inside takes over next, restore and its hold together, so that closing it
            // leads to where the removed one would have led. The counters must follow, since the
            // entry is deleted without popOpenElement.
            for (OpenElementEntry* outer = maxElem->next; outer && outer != elem;) {
                if (isFormattingTag(outer->tag)) {
                    inside = outer;
                    outer = outer->next;
                    continue;
                }
                inside->next = outer->next;
                inside->restore = outer->restore;
                inside->restoreHold = std::move(outer->restoreHold);
                if (outer->level >= 3)
                    --m_blockLevelCount;
                if (outer->stray)
                    --m_strayTableDepth;
                countOpen(outer->tag, -1);
                delete outer;
                outer = inside->next;
            }
            CountedPtr<Node> prevNode;
            // Copies the formatting nodes around the block from the inside out, each copy taking
            // the previous one as its child, up to but not including elem's node. For b, i, p one
            // copy of the i is made; it goes beside the b and becomes the block's new parent.
            for (OpenElementEntry* outer = maxElem; outer && outer->restore != residual.get(); outer = outer->next) {
                if (!isFormattingElement(outer->restore))
                    continue;
                CountedPtr<Node> clone = outer->restore->cloneNode(false);
                setRestore(outer, clone.get());
                ExceptionCode ec = 0;
                if (prevNode)
                    clone->appendChild(prevNode, ec);
                else
                    parent = clone;
                prevNode = std::move(clone);
            }
            if (prevNode) {
                ExceptionCode ec = 0;
                elem->restore->appendChild(prevNode, ec);
            }
        }

        const bool inTree = block->parentNode();
        ExceptionCode ec = 0;
        if (inTree)
            block->parentNode()->removeChild(block.get(), ec);
        CountedPtr<Node> newNode;
        // The copy is filled before it enters the block; put in first, it would be among the
        // children to be moved into itself. An empty block has nothing to wrap, so no copy is made
        // and the repair ends with this pass.
        if (block->firstChild()) {
            newNode = residual->cloneNode(false);
            moveChildren(block.get(), newNode.get());
            block->appendChild(newNode, ec);
        } else {
            finished = true;
        }
        if (inTree)
            parent->appendChild(block, ec);

        // Takes elem out of the stack. The entry just inside it inherits its restore, so closing
        // the block now returns to the node that was around elem.
        OpenElementEntry* inside = maxElem;
        while (inside->next != elem)
            inside = inside->next;
        inside->next = elem->next;
        inside->restore = elem->restore;
        inside->restoreHold = std::move(elem->restoreHold);
        countOpen(elem->tag, -1);
        if (elem->stray) {
            elem->stray = false;
            --m_strayTableDepth;
        }
        if (finished) {
            delete elem;
            break;
        }
        // Another higher entry remains further in, so prevMaxElem is not null here. elem goes back
        // just inside the block, standing for the new copy: its restore is the block, and the
        // entry inside it restores to the copy. The next pass reads that copy as its residual.
        elem->next = maxElem;
        elem->restore = prevMaxElem->restore;
        elem->restoreHold = std::move(prevMaxElem->restoreHold);
        prevMaxElem->next = elem;
        setRestore(prevMaxElem, newNode.get());
        countOpen(elem->tag, 1);
        prev = prevMaxElem;
    }
    refreshParagraphAnswers(below);

    Collection collection;
    // What is still open inside the last block belongs to the moved content. It is closed, and its
    // formatting elements are opened again in the block: with b, p, i open and the b closed, a new
    // i starts directly in the p, outside the copied b. Formatting entries beyond
    // collectDepthLimit are closed for good.
    while (m_open && m_open != lastMaxElem) {
        if (isFormattingTag(m_open->tag) && collection.depth++ < collectDepthLimit) {
            collectOrPop(collection);
            continue;
        }
        popOpenElement();
    }
    reopenFormattingElements(collection.entries, nullptr);
}

void HTMLParser::refuseRepair(OpenElementEntry* elem, uint64_t walked)
{
    // The walk is paid for even though it led to nothing, so refused repairs use up credit as
    // well.
    m_repairCredit.pay(walked, 0);
    noteBlocked(elem->tag);
    refreshParagraphAnswers(elem->next);
}

bool HTMLParser::payForPass(uint64_t walked, OpenElementEntry* maxElem, OpenElementEntry* elem, Node* residual,
                            Node* block, bool between)
{
    // Counts stop where the credit cannot pay any more.
    const uint64_t limit = m_repairCredit.units() + 1;
    // For a b in the body, with a p holding one text node inside it, a first pass costs 1 for the
    // walk, 2 for the p and its text, 1 for the entry crossed, 1 for the copy of a b without
    // attributes and 3 for body, html and document: 8 units.
    uint64_t units = walked + subtreeSizeUpTo(block, limit);
    uint64_t steps = 0;
    for (OpenElementEntry* entry = maxElem; entry != elem && units < limit; entry = entry->next) {
        ++steps;
        units += between && isFormattingElement(entry->restore) ? shallowCloneSizeUpTo(entry->restore, limit) : 1;
    }
    // Only an insertion of a node with children walks the ancestors of the node it goes into.
    if (block->firstChild())
        units += shallowCloneSizeUpTo(residual, limit) + ancestryUpTo(elem->restore, limit);
    else if (between)
        units += ancestryUpTo(elem->restore, limit);
    // For b, i, p the loop crosses two entries, the p and the i, so the second amount is 3.
    return m_repairCredit.pay(units, between ? steps + 1 : 1);
}

bool HTMLParser::insertImplicit(CountedPtr<Node> node)
{
    // Callers use the answer as their retry flag: the refused node is tried again only if the
    // made-up parent went in.
    return insertIntoCurrent(std::move(node), false);
}

bool HTMLParser::closeAndRetry(const QualifiedName& tag, bool& retry)
{
    Node* before = m_current;
    closeOpenElement(tag);
    // Trying again makes sense only if the current node changed; otherwise the same node would be
    // refused in the same place without end.
    retry = m_current != before;
    return false;
}

bool HTMLParser::closeCurrentTag(bool& retry)
{
    Node* before = m_current;
    closeOpenElement(InternedString(m_current->localName()));
    retry = m_current != before;
    return false;
}

bool HTMLParser::recoverRefusedNode(CountedPtr<Node>& n, bool& flat, const InternedString& localName, int priority,
                                    bool& retry)
{
    // The caller's flag is cleared on the way, and the value it came with is passed on for the
    // paths that need it.
    const bool givenFlat = flat;
    flat = false;
    Node* node = n.get();
    if (isElementOf(node, { &HTMLNames::trTag(), &HTMLNames::thTag(), &HTMLNames::tdTag() })) {
        // An element put in front of a table is still open, and now a row or cell arrives.
        // Everything up to the table part is closed, so that it returns to the table it was
        // written in.
        if (m_strayTableDepth > 0 && !isTableRelatedNode(m_current)) {
            while (m_open && !isTableRelatedNode(m_current))
                popOpenElement();
            retry = true;
            return false;
        }
    } else if (hasLocalName(node, HTMLNames::headTag())) {
        if (m_current != m_document && !hasLocalName(m_current, HTMLNames::htmlTag()))
            return false;
    } else if (isElementOf(node, { &HTMLNames::metaTag(), &HTMLNames::linkTag(), &HTMLNames::baseTag() })) {
        // These belong to the head wherever they appear, so the current node stays as it is.
        if (!m_head)
            ensureHeadElement();
        if (m_head)
            return m_head->parserAddChild(n);
    } else if (hasLocalName(node, HTMLNames::htmlTag())) {
        if (m_current != m_document) {
            // A second html tag makes no element and only adds the attributes the first one lacks.
            // A second body tag is treated the same way below.
            Element* documentElement = m_document->documentElement();
            if (hasLocalName(documentElement, HTMLNames::htmlTag()))
                mergeMissingAttributes(documentElement, static_cast<Element*>(node));
            return false;
        }
    } else if (isElementOf(node, { &HTMLNames::titleTag(), &HTMLNames::styleTag(), &HTMLNames::scriptTag() })) {
        if (!m_head)
            ensureHeadElement();
        if (m_head) {
            // The text of a refused title, style or script must be skipped too, or it would show
            // up as page text.
            if (!m_head->parserAddChild(n)) {
                skipUntilEndTag(localName);
                return false;
            }
            // Pushed while the old node is still current, because closing this element has to lead
            // back there and not into the head.
            pushOpenElement(localName, priority);
            node->beginParsingChildren();
            setCurrentNode(node);
            return true;
        }
        if (m_inBody) {
            skipUntilEndTag(localName);
            return false;
        }
    } else if (hasLocalName(node, HTMLNames::bodyTag())) {
        if (m_inBody && m_document->body()) {
            mergeMissingAttributes(m_document->body(), static_cast<Element*>(node));
            return false;
        }
        if (m_current != m_document)
            return false;
    } else if (hasLocalName(node, HTMLNames::areaTag())) {
        // An area goes to the map that mapStart kept, even if the current node is something else;
        // without a map it is dropped.
        if (!m_map)
            return false;
        m_map->parserAddChild(n);
        return true;
    } else if (isElementOf(node, { &HTMLNames::colgroupTag(), &HTMLNames::captionTag() })) {
        if (isTableRelatedNode(m_current)) {
            while (m_open && isTablePartNode(m_current))
                popOpenElement();
            retry = true;
            return false;
        }
    } else if (node->isCommentNode()) {
        if (!m_head)
            return false;
    }
    return recoverByCurrentNode(n, flat, givenFlat, localName, retry);
}

bool HTMLParser::recoverByCurrentNode(CountedPtr<Node>& n, bool& flat, bool givenFlat, const InternedString& localName,
                                      bool& retry)
{
    Node* node = n.get();
    Node* current = m_current;
    if (current == m_document) {
        // Blank text does not start a document, and a document that has its root element gets no
        // second one.
        if (isBlankTextNode(node) || m_document->documentElement())
            return false;
        // Text "x" in an empty document is refused twice: html is made here, then head and body in
        // the branch for html, and the third try puts it in the body.
        retry = insertImplicit(makeElement(HTMLNames::htmlTag()));
        return false;
    }
    if (!current->isHTMLElement())
        return false;
    if (hasLocalName(current, HTMLNames::htmlTag())) {
        if (isElementOf(node, { &HTMLNames::scriptTag(), &HTMLNames::styleTag(), &HTMLNames::metaTag(),
                                &HTMLNames::linkTag(), &HTMLNames::objectTag(), &HTMLNames::embedTag(),
                                &HTMLNames::titleTag(), &HTMLNames::isindexTag(), &HTMLNames::baseTag() })) {
            // With a head already there the node is dropped; otherwise the missing head is made
            // and the node is tried inside it.
            if (m_head)
                return false;
            m_head = makeElement(HTMLNames::headTag());
            retry = insertImplicit(m_head.get());
            return false;
        }
        if (isBlankTextNode(node) || m_haveFrameset)
            return false;
        // The head is made and closed first so that it stands before the body even when the source
        // has neither tag.
        ensureHeadElement();
        closeOpenElement(HTMLNames::headTag());
        CountedPtr<HTMLElement> body = makeElement(HTMLNames::bodyTag());
        enterBody();
        retry = insertImplicit(body.get());
        return false;
    }
    if (hasLocalName(current, HTMLNames::headTag())) {
        if (hasLocalName(node, HTMLNames::htmlTag()) || m_haveFrameset)
            return false;
        // The first node that the head refuses ends it and starts the body, as if both tags had
        // been written.
        closeOpenElement(HTMLNames::headTag());
        CountedPtr<HTMLElement> body = makeElement(HTMLNames::bodyTag());
        enterBody();
        retry = insertImplicit(body.get());
        return false;
    }
    if (isElementOf(current, { &HTMLNames::addressTag(), &HTMLNames::fontTag(), &HTMLNames::styleTag(),
                               &HTMLNames::titleTag(), &HTMLNames::objectTag(), &HTMLNames::colgroupTag() }))
        return closeCurrentTag(retry);
    if (hasLocalName(current, HTMLNames::captionTag())) {
        Node* before = m_current;
        closeOpenElement(HTMLNames::captionTag());
        // Only a table part is tried again after the caption; anything else is dropped. The flat
        // flag gets its old value back, because the same tag goes through the insertion once more.
        if (!isTablePartNode(node) || m_current == before)
            return false;
        flat = givenFlat;
        retry = true;
        return false;
    }
    if (hasLocalName(current, HTMLNames::tableTag()) || hasLocalName(current, HTMLNames::trTag())
        || isTableSectionNode(current))
        return recoverStrayTableContent(n, givenFlat, localName,
                                        node->isHTMLElement() ? static_cast<HTMLElement*>(node)->tagPriority() : 0,
                                        retry);
    if (hasLocalName(current, HTMLNames::pTag()) || isHeadingTag(current->localName())) {
        // Inline content refused by a paragraph or heading is dropped, while a block ends it and
        // is tried in its parent.
        if (isInlineNode(node))
            return false;
        return closeCurrentTag(retry);
    }
    if (isElementOf(current, { &HTMLNames::optionTag(), &HTMLNames::optgroupTag() })) {
        if (localName == HTMLNames::optgroupTag().localName())
            return closeCurrentTag(retry);
        // A select tag inside an option ends the open select but makes no new one, since retry
        // stays false.
        if (localName == HTMLNames::selectTag().localName())
            closeOpenElement(HTMLNames::selectTag());
        return false;
    }
    if (hasLocalName(current, HTMLNames::selectTag())) {
        if (localName == HTMLNames::inputTag().localName() || localName == HTMLNames::textareaTag().localName())
            return closeAndRetry(HTMLNames::selectTag(), retry);
        return false;
    }
    if (hasLocalName(current, HTMLNames::bodyTag()))
        return false;
    if (isInlineNode(current)) {
        Node* before = m_current;
        // With all the inline elements closed, the node is tried in the block around them.
        closeInlineElements();
        retry = m_current != before;
    }
    return false;
}

bool HTMLParser::recoverStrayTableContent(CountedPtr<Node>& n, bool flat, const InternedString& localName,
                                          int priority, bool& retry)
{
    Node* node = n.get();
    Node* current = m_current;
    if (hasLocalName(node, HTMLNames::tableTag())) {
        Node* before = m_current;
        if (m_fragment && !hasLocalName(current, HTMLNames::tableTag()))
            closeOpenElement(InternedString(current->localName()));
        // A table directly inside a table's structure ends the open one, so the two become
        // siblings.
        closeOpenElement(HTMLNames::tableTag());
        retry = m_current != before;
        return false;
    }
    Node* parent = current->parentNode();
    if (!parent)
        return false;
    Node* grandparent = parent->parentNode();
    // Decides whether the node goes in front of the table. Text does so from any part of it.
    // Elements do so from a row in a section, or from a section itself unless they are td, th,
    // form or script.
    const bool inFront = node->isTextNode()
        || (hasLocalName(current, HTMLNames::trTag()) && isTableSectionNode(parent)
            && hasLocalName(grandparent, HTMLNames::tableTag()))
        || (!isElementOf(node, { &HTMLNames::tdTag(), &HTMLNames::thTag(), &HTMLNames::formTag(),
                                 &HTMLNames::scriptTag() })
            && isTableSectionNode(current) && hasLocalName(parent, HTMLNames::tableTag()));
    if (inFront) {
        // Finds the table: it is the current node, the grandparent of a row or the parent of a
        // section.
        Node* target = hasLocalName(current, HTMLNames::tableTag()) ? current
            : hasLocalName(current, HTMLNames::trTag())              ? grandparent
                                                                     : parent;
        if (!target || !target->parentNode())
            return false;
        ExceptionCode ec = 0;
        target->parentNode()->insertBefore(n, target, ec);
        if (ec)
            return false;
        // An element that can hold content is opened, so that what follows goes into it and not
        // back to the table. The mark on the entry and the depth counter are raised together, and
        // whoever removes the entry must lower the counter.
        if (node->isHTMLElement() && priority > 0 && !flat
            && static_cast<HTMLElement*>(node)->endTagRequirement() != HTMLElement::EndTagForbidden) {
            pushOpenElement(localName, priority);
            node->beginParsingChildren();
            setCurrentNode(node);
            ++m_strayTableDepth;
            m_open->stray = true;
        }
        return true;
    }
    // Makes the next missing level and tries again. A td in a bare table first gets a tbody, then
    // a tr, and then fits. A p there gets the tbody too, but on the next try it goes in front of
    // the table.
    const QualifiedName& part = hasLocalName(current, HTMLNames::trTag()) ? HTMLNames::tdTag()
        : hasLocalName(current, HTMLNames::tableTag())                    ? HTMLNames::tbodyTag()
                                                                          : HTMLNames::trTag();
    retry = insertImplicit(makeElement(part));
    return false;
}
