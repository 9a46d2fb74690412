/*
 * Decides which children an element accepts, applies its id, class and event attributes, and turns
 * subtrees into markup and markup into children. The table row found at construction drives the
 * end tag, priority and content model answers; a tag without a row gets defaults. Reading markup
 * serialises the first equal element of the construction document, which may be another element
 * than this one. Setting it parses into a fragment, unwraps html, body and head elements, and
 * installs the result on this element. Both directions poll the work interruption, so long work
 * can end early.
 */
#include "html/HTMLElement.h"

#include <string>

#include "dom/Attribute.h"
#include "dom/CharacterData.h"
#include "dom/Document.h"
#include "dom/DocumentFragment.h"
#include "dom/EqualElementSearch.h"
#include "dom/HTMLCollection.h"
#include "dom/NamedNodeMap.h"
#include "dom/StringBuilder.h"
#include "dom/AttributeListenerMaker.h"
#include "html/HTMLElementClasses.h"
#include "html/HTMLTagTable.h"
#include "html/parser/HTMLFragmentParsing.h"
#include "platform/WorkInterruption.h"

namespace {

bool isHTMLElementNode(const Node* node)
{
    return node->isElementNode() && node->isHTMLElement();
}

// The node must be an element, as the cast is unchecked; null means the tag has no row.
const HTMLTagRow* rowOfElement(const Node* node)
{
    return HTMLTagTable::rowOf(static_cast<const Element*>(node)->localName());
}

// The base rule, with or without the block tags.
bool baseRuleAccepts(const Node* child, bool blockTagsToo)
{
    if (child->isTextNode())
        return true;
    if (!isHTMLElementNode(child))
        return false;
    // Tags without a row are accepted, and so are rows not marked known. A known tag passes as
    // Inline, or as Block when block tags are let in.
    const HTMLTagRow* row = rowOfElement(child);
    if (!row)
        return true;
    if (row->model == HTMLTagRow::Inline || (blockTagsToo && row->model == HTMLTagRow::Block))
        return true;
    return !row->known;
}

bool isListedTag(const Node* child, const HTMLTagRow& row)
{
    if (!child->isElementNode())
        return false;
    // The row stores its allowed children as indexes into HTMLNames::tagNames, and childTagCount
    // bounds the scan.
    const QualifiedName& tag = static_cast<const Element*>(child)->tagQName();
    for (unsigned i = 0; i < row.childTagCount; ++i) {
        if (tag.matches(*HTMLNames::tagNames[row.childTags[i]]))
            return true;
    }
    return false;
}

bool isBlankText(const Node* child)
{
    return child->isTextNode() && static_cast<const CharacterData*>(child)->containsOnlyWhitespace();
}

bool isHeading(const Node* child)
{
    if (!child->isElementNode())
        return false;
    const QualifiedName& tag = static_cast<const Element*>(child)->tagQName();
    for (const QualifiedName* heading : { &HTMLNames::h1Tag(), &HTMLNames::h2Tag(), &HTMLNames::h3Tag(),
                                          &HTMLNames::h4Tag(), &HTMLNames::h5Tag(), &HTMLNames::h6Tag() }) {
        if (tag.matches(*heading))
            return true;
    }
    return false;
}

bool hasTag(const Node* node, const QualifiedName& tag)
{
    return node->isElementNode() && static_cast<const Element*>(node)->tagQName().matches(tag);
}

// Decides whether a class attribute names anything: " " gives false, " a" gives true.
bool holdsNonSpace(const String& value)
{
    for (unsigned i = 0; i < value.length(); ++i) {
        Utf16Unit c = value[i];
        if (c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != ' ')
            return true;
    }
    return false;
}

void appendUnits(std::u16string& text, const String& piece)
{
    text.append(piece.characters(), piece.length());
}

// Built in one buffer and handed over as one piece: a start tag of many attributes costs no
// string per attribute.
void appendStartTag(const Element* element, StringBuilder& out)
{
    std::u16string tag(1, u'<');
    appendUnits(tag, element->tagName().lower());
    if (NamedNodeMap* map = element->attributeMap(true)) {
        for (unsigned i = 0; i < map->length(); ++i) {
            const Attribute* attribute = map->attributeItem(i);
            tag += u' ';
            appendUnits(tag, attribute->name().toString());
            tag += u"=\"";
            appendUnits(tag, attribute->value());
            tag += u'"';
        }
    }
    tag += u'>';
    out.append(String(tag.data(), tag.size()));
}

void appendEndTag(const Element* element, StringBuilder& out)
{
    // "br" is the one name that gets no end tag; other elements get theirs even when they have no
    // children.
    String name = element->tagName().lower();
    if (name == "br")
        return;
    out.append("</");
    out.append(name);
    out.append('>');
}

// Text is written unescaped; nodes other than elements and text give nothing.
void appendOpening(const Node* node, StringBuilder& out)
{
    if (node->isElementNode())
        appendStartTag(static_cast<const Element*>(node), out);
    else if (node->isTextNode())
        out.append(static_cast<const CharacterData*>(node)->data());
}

void appendClosing(const Node* node, StringBuilder& out)
{
    if (node->isElementNode())
        appendEndTag(static_cast<const Element*>(node), out);
}

String orEmpty(const String& text)
{
    return text.isNull() ? String("") : text;
}

// Moves the children of `from` into its parent in front of it; false when a move fails.
bool liftChildren(Element* from, ContainerNode* into, ExceptionCode& ec)
{
    // Taking the first child each time and inserting it before `from` keeps the order: children a
    // and b end up as a, b, `from`.
    while (Node* first = from->firstChild()) {
        // Held here because the child has no parent between its removal and its insertion.
        CountedPtr<Node> child = first;
        if (!from->removeChild(child.get(), ec))
            return false;
        if (!into->insertBefore(child, from, ec))
            return false;
    }
    return true;
}

}  // namespace

HTMLElement::HTMLElement(const QualifiedName& tag, Document* document)
    : Element(tag, document)
    , m_keptMarkup("")
    , m_constructionDocument(document)
    , m_tagRow(HTMLTagTable::rowOf(tag.localName()))
{
    // Matched by selfOnlyDeref in the destructor. Both go through m_constructionDocument, since
    // document() may name a different document by then.
    if (document)
        document->selfOnlyRef();
}

HTMLElement::~HTMLElement()
{
    if (m_constructionDocument)
        m_constructionDocument->selfOnlyDeref();
}

void HTMLElement::setTagRow(HTMLNames::TagIndex index)
{
    m_tagRow = &HTMLTagTable::row(index);
}

String HTMLElement::nodeName() const
{
    // In an HTML document a name without a prefix is reported in upper case, "div" as "DIV"; other
    // names are left to the base class.
    if (document() && document()->isHTMLDocument() && prefix().isNull())
        return localName().string().upper();
    return Element::nodeName();
}

String HTMLElement::title() const
{
    return getAttributeQName(HTMLNames::titleAttr());
}

// The order of the tests matters. An element that is not HTML is accepted before the end tag is
// looked at, while comments come after it, so an element whose end tag is forbidden refuses
// comments too. The content model is asked last, for what the general tests leave open.
bool HTMLElement::childAllowed(Node* child)
{
    if (!Node::childAllowed(child))
        return false;
    if (!document() || !document()->isHTMLDocument())
        return true;
    if (child->isElementNode() && !child->isHTMLElement())
        return true;
    if (endTagRequirement() == EndTagForbidden)
        return false;
    if (child->isCommentNode())
        return true;
    return checkContentModel(child);
}

HTMLElement::EndTagRequirement HTMLElement::endTagRequirement() const
{
    // The cast needs the table's endTag numbers to match EndTagRequirement: 0 optional, 1
    // required, 2 forbidden. A tag without a row requires its end tag.
    return m_tagRow ? static_cast<EndTagRequirement>(m_tagRow->endTag) : EndTagRequired;
}

int HTMLElement::tagPriority() const
{
    return m_tagRow ? m_tagRow->priority : 1;
}

bool HTMLElement::checkContentModel(Node* child)
{
    // Without a row the element takes text, inline and block children, like a row marked Base.
    if (!m_tagRow)
        return isInlineOrBlockChild(child);
    const HTMLTagRow& row = *m_tagRow;
    switch (row.children) {
    case HTMLTagRow::Base:
        return isInlineOrBlockChild(child);
    case HTMLTagRow::NoChild:
        return false;
    case HTMLTagRow::TextOnly:
        return child->isTextNode();
    // Whitespace between the listed tags is accepted here, but other text is refused;
    // AnyTextAndTags takes both.
    case HTMLTagRow::BlankTextAndTags:
        return isBlankText(child) || isListedTag(child, row);
    case HTMLTagRow::AnyTextAndTags:
        return child->isTextNode() || isListedTag(child, row);
    case HTMLTagRow::TagsOnly:
        return isListedTag(child, row);
    // Gives the same answers as InlineOrBlockOrTags below; the two differ just in which test runs
    // first.
    case HTMLTagRow::TagsElseBase:
        return isListedTag(child, row) || isInlineOrBlockChild(child);
    case HTMLTagRow::Heading:
        return !isHeading(child) && isInlineOrBlockChild(child);
    case HTMLTagRow::InlineOrBlockOrTags:
        return isInlineOrBlockChild(child) || isListedTag(child, row);
    // Block tags are refused, with one exception: a table may sit inside the element in Compat
    // mode.
    case HTMLTagRow::Paragraph:
        return isInlineChild(child)
            || (hasTag(child, HTMLNames::tableTag()) && document()->parseMode() == Document::Compat);
    }
    return false;
}

bool HTMLElement::isInlineOrBlockChild(Node* child)
{
    return baseRuleAccepts(child, true);
}

bool HTMLElement::isInlineChild(Node* child)
{
    return baseRuleAccepts(child, false);
}

bool HTMLElement::isKnownTagName(const QualifiedName& tag)
{
    // A row alone is not enough, since a row can exist for a tag that is not marked known.
    const HTMLTagRow* row = HTMLTagTable::rowOf(tag.localName());
    return row && row->known;
}

HTMLFormElement* HTMLElement::form() const
{
    // Starts at the parent, so a form is not its own form. The search ends at the nearest form
    // tag, and gives null if that node is not an HTMLFormElement.
    for (ContainerNode* node = parentNode(); node; node = node->parentNode()) {
        if (hasTag(node, HTMLNames::formTag()))
            return dynamic_cast<HTMLFormElement*>(node);
    }
    return nullptr;
}

void HTMLElement::parseMappedAttribute(Attribute* attribute)
{
    const QualifiedName& name = attribute->name();
    const InternedString& value = attribute->value();
    if (name == HTMLNames::idAttr()) {
        // A null value clears the id, while an empty one still counts as having an id.
        setHasId(!value.isNull());
        if (NamedNodeMap* map = attributeMap(true)) {
            // Compat mode stores the id in lower case, "Main" as "main", so lookups there must use
            // the lowered form.
            if (value.isNull())
                map->setIdValue(nullInterned);
            else if (document()->parseMode() == Document::Compat)
                map->setIdValue(value.lower());
            else
                map->setIdValue(value);
        }
        return;
    }
    if (name == HTMLNames::classAttr()) {
        // The flag needs a non-space character, but the class names are handed over whatever the
        // value holds.
        setHasClass(holdsNonSpace(value));
        if (NamedNodeMap* map = attributeMap(true))
            map->setClassNames(value);
        return;
    }
    // Names that are neither "id" nor "class" get here; those without an event type are ignored.
    if (const InternedString* eventType = HTMLTagTable::eventTypeOf(name))
        setAttributeEventListener(*eventType, AttributeListenerMaker::create(this, attribute));
}

String HTMLElement::startTagMarkup(const Element* element)
{
    StringBuilder out;
    appendStartTag(element, out);
    return out.toString();
}

// Nodes of a subtree between two questions of the work interruption.
constexpr unsigned kNodesPerInterruptionCheck = 1024;

void HTMLElement::appendNodeMarkup(const Node* root, StringBuilder& out)
{
    WorkInterruption::Poll interruption(kNodesPerInterruptionCheck);
    appendNodeMarkup(root, out, interruption);
}

// Walks in document order by child, sibling and parent links. For a p holding the text "a" and an
// empty b, it opens p, writes "a", opens and closes b, then climbs and closes p.
void HTMLElement::appendNodeMarkup(const Node* root, StringBuilder& out, WorkInterruption::Poll& interruption)
{
    const Node* node = root;
    while (node) {
        // Stopping leaves what was written so far in the buffer, with open elements not closed.
        if (interruption.stop())
            return;
        appendOpening(node, out);
        if (node->isElementNode() && node->firstChild()) {
            node = node->firstChild();
            continue;
        }
        appendClosing(node, out);
        // Climbs past finished parents, closing each one. The test against root comes first, so
        // the walk never reaches the root's own siblings.
        while (node != root && !node->nextSibling()) {
            node = node->parentNode();
            appendClosing(node, out);
        }
        if (node == root)
            return;
        node = node->nextSibling();
    }
}

Element* HTMLElement::findEqualElementInDocument() const
{
    return firstEqualElement(m_constructionDocument, const_cast<HTMLElement*>(this));
}

String HTMLElement::innerHTML()
{
    // Cleared first, so the early returns below give an empty string and not the markup of a
    // former call.
    m_keptMarkup = "";
    if (!m_constructionDocument->frame())
        return m_keptMarkup;
    Element* found = findEqualElementInDocument();
    if (!found)
        return m_keptMarkup;
    StringBuilder out;
    // One poll serves all the children, so its count carries on from one child's subtree to the
    // next.
    WorkInterruption::Poll interruption(kNodesPerInterruptionCheck);
    for (Node* child = found->firstChild(); child && !interruption.stop(); child = child->nextSibling())
        appendNodeMarkup(child, out, interruption);
    // A null result becomes an empty string, which keeps m_keptMarkup from turning null.
    m_keptMarkup = orEmpty(out.toString());
    return m_keptMarkup;
}

String HTMLElement::outerHTML()
{
    // Failure gives a null string here, where innerHTML gives an empty one, and m_keptMarkup is
    // left alone.
    if (!m_constructionDocument->frame())
        return String();
    Element* found = findEqualElementInDocument();
    if (!found)
        return String();
    StringBuilder out;
    appendNodeMarkup(found, out);
    return out.toString();
}

CountedPtr<DocumentFragment> HTMLElement::parseFragmentInContext(const String& markup)
{
    // Null means that this element takes no markup, which setInnerHTML reports as
    // NO_MODIFICATION_ALLOWED_ERR. The tags below are compared by local name, whatever their
    // namespace.
    if (endTagRequirement() == EndTagForbidden)
        return nullptr;
    for (const QualifiedName* refused : { &HTMLNames::colTag(), &HTMLNames::colgroupTag(), &HTMLNames::framesetTag(),
                                          &HTMLNames::headTag(), &HTMLNames::titleTag() }) {
        if (localName() == refused->localName())
            return nullptr;
    }
    CountedPtr<DocumentFragment> fragment = DocumentFragment::create(document());
    if (document()->isHTMLDocument())
        parseHTMLDocumentFragment(markup, fragment.get());
    unwrapFragment(fragment.get());
    return fragment;
}

void HTMLElement::unwrapFragment(DocumentFragment* fragment)
{
    ExceptionCode ec = 0;
    // Each node and the next one are held while nodes move around them.
    CountedPtr<Node> node = fragment->firstChild();
    while (node) {
        // The next node is read before the current one is moved or dropped, since either would
        // change its sibling link.
        CountedPtr<Node> next = node->nextSibling();
        if (hasTag(node.get(), HTMLNames::htmlTag()) || hasTag(node.get(), HTMLNames::bodyTag())) {
            Element* lifted = static_cast<Element*>(node.get());
            // Continuing at the first lifted child lets nested wrappers be handled too. For html
            // holding head and body with a p, html is lifted, head dropped, body lifted, and p
            // remains.
            if (lifted->firstChild())
                next = lifted->firstChild();
            // The wrapper is removed after its children are out; if a move fails it stays with
            // what it still holds.
            if (liftChildren(lifted, fragment, ec))
                fragment->removeChild(lifted, ec);
        } else if (hasTag(node.get(), HTMLNames::headTag())) {
            fragment->removeChild(node.get(), ec);
        }
        node = next;
    }
}

void HTMLElement::setInnerHTML(const String& markup, ExceptionCode& ec)
{
    // Stored before parsing, so keptMarkup() returns this text even when the set is refused or
    // interrupted.
    m_keptMarkup = markup;
    CountedPtr<DocumentFragment> fragment = parseFragmentInContext(markup);
    if (!fragment) {
        ec = NO_MODIFICATION_ALLOWED_ERR;
        return;
    }
    // A parse cut short because its script is being ended leaves the element as it was.
    if (WorkInterruption::requested())
        return;
    installFragment(fragment, ec);
}

void HTMLElement::installFragment(CountedPtr<DocumentFragment> fragment, ExceptionCode& ec)
{
    // An empty fragment means the element ends up with no children.
    if (!fragment->firstChild()) {
        removeChildren();
        return;
    }
    if (!firstChild()) {
        removeChildren();
        appendChild(fragment, ec);
        return;
    }
    // With a single text child and a single text replacement, the data is changed in place and the
    // existing text node stays in the tree. Otherwise the lone child is replaced by the fragment's
    // children.
    if (firstChild() == lastChild()) {
        Node* only = firstChild();
        Node* replacement = fragment->firstChild();
        if (only->isTextNode() && replacement == fragment->lastChild() && replacement->isTextNode()) {
            static_cast<CharacterData*>(only)->setData(static_cast<CharacterData*>(replacement)->data());
            return;
        }
        replaceChild(fragment, only, ec);
        return;
    }
    removeChildren();
    appendChild(fragment, ec);
}

ContainerNode* HTMLElement::addChildKeepingFormLeaf(CountedPtr<Node> child)
{
    // Read before the child is moved into the parser's add, after which the pointer can't be used.
    bool isForm = hasTag(child.get(), HTMLNames::formTag());
    ContainerNode* continueIn = ContainerNode::parserAddChild(std::move(child));
    return isForm ? this : continueIn;
}

CountedPtr<HTMLCollection> HTMLElement::children()
{
    return HTMLCollection::create(this, HTMLCollection::NodeChildren);
}

String HTMLElement::dir() const
{
    return getAttributeQName(HTMLNames::dirAttr());
}

void HTMLElement::setDir(const String& value)
{
    // The error code is local and dropped, so a failed set is not reported to the caller.
    ExceptionCode ec = 0;
    setAttributeQName(HTMLNames::dirAttr(), InternedString(value), ec);
}
