/*
 * Builds the root of a node tree, makes nodes for it, finds its main elements and releases
 * everything at the end. Its life hangs on two counts: when the outside references are spent,
 * removedLastRef empties the document, and the object itself stays until its nodes have given back
 * their holds. Factories that refuse a request answer null with the exception code set. The root
 * element is cached until the child list changes, and the id methods keep the id map and the id
 * registered on an element in step.
 */
#include "dom/Document.h"

#include <optional>

#include "css/CSSStyleSheet.h"
#include "css/StyleSheetList.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DocumentType.h"
#include "dom/Element.h"
#include "dom/EntityReference.h"
#include "dom/Text.h"
#include "html/HTMLNames.h"
#include "html/parser/Tokenizer.h"

CountedPtr<Document> Document::create(PageFrame* frame, bool isXHTML)
{
    return new Document(frame, isXHTML);
}

Document::Document(PageFrame* frame, bool isXHTML)
    : ContainerNode(nullptr)
    , m_frame(frame)
    , m_title("")
    , m_isXHTML(isXHTML)
{
    // The base was constructed with a null document, because the document is this object; it is
    // filled in here, before the style sheet list is made.
    setSelfAsDocument(this);
    setInDocument(true);
    m_styleSheetList = StyleSheetList::create(this);
}

Document::~Document()
{
    // The nodes released here give back their holds; none of them may destroy us again.
    ++m_selfOnlyRefCount;
    // The extra hold is never given back, so selfOnlyDeref cannot bring the count to zero while
    // the members below go.
    m_tokenizer.reset();
    m_writeTokenizer.reset();
    m_docType = nullptr;
    m_documentElementCache = nullptr;
    m_idMap.clear();
    // This list holds plain pointers, so it is emptied before the nodes it names are released.
    m_styleSheetNodes.clear();
    m_carriedNames.abandon();
    releaseAllChildren();
    releaseStyleSheets();
}

// With no holds left the object goes at once. Otherwise only its contents go: with 2 holds the
// count rises to 3, and if both are given back during the release, the last selfOnlyDeref takes it
// from 1 to 0 and deletes. If one node lives on elsewhere, the count stops at 1 and the object
// waits for that node.
void Document::removedLastRef()
{
    if (!m_selfOnlyRefCount) {
        delete this;
        return;
    }
    // This hold keeps the object alive while the nodes released below give back theirs.
    ++m_selfOnlyRefCount;
    // The tokenizers hold nodes of this document.
    m_tokenizer.reset();
    m_writeTokenizer.reset();
    m_docType = nullptr;
    m_documentElementCache = nullptr;
    // The children go without notifications: nothing may keep pointing at them.
    m_idMap.clear();
    m_styleSheetNodes.clear();
    resetCollectionCaches();
    // The children go without their counts taken one by one.
    m_carriedNames.abandon();
    releaseAllChildren();
    // May delete this object, so nothing can follow it.
    selfOnlyDeref();
}

void Document::selfOnlyDeref()
{
    // Both counts must be spent: with outside references left, the object stays and removedLastRef
    // decides later.
    if (--m_selfOnlyRefCount == 0 && refCount() <= 0)
        delete this;
}

String Document::nodeName() const
{
    return String("#document");
}

bool Document::childTypeAllowed(NodeType type) const
{
    switch (type) {
    case ELEMENT_NODE:
    case PROCESSING_INSTRUCTION_NODE:
    case COMMENT_NODE:
        return true;
    case DOCUMENT_TYPE_NODE:
        // The answer depends on the present children: a second document type is refused.
        for (Node* child = firstChild(); child; child = child->nextSibling()) {
            if (child->nodeType() == DOCUMENT_TYPE_NODE)
                return false;
        }
        return true;
    default:
        return false;
    }
}

// Counts what a replacement would leave: refused when more than one element or document type.
bool Document::canReplaceChild(Node* newChild, Node* oldChild)
{
    // Swapping a node for one of the same type changes neither count. A null old child is accepted
    // without counting.
    if (!oldChild || newChild->nodeType() == oldChild->nodeType())
        return true;
    int elements = 0;
    int doctypes = 0;
    for (Node* child = firstChild(); child; child = child->nextSibling()) {
        // The old child is about to go, so it does not count.
        if (child == oldChild)
            continue;
        elements += child->nodeType() == ELEMENT_NODE;
        doctypes += child->nodeType() == DOCUMENT_TYPE_NODE;
    }
    // Adds one incoming node to the totals and answers false for a type that cannot stand here.
    // Replacing a comment with an element beside an existing root makes elements 2, which is
    // refused; replacing the root itself makes it 1.
    auto count = [&](Node* node) {
        switch (node->nodeType()) {
        case ELEMENT_NODE:
            ++elements;
            return true;
        case DOCUMENT_TYPE_NODE:
            ++doctypes;
            return true;
        case COMMENT_NODE:
        case PROCESSING_INSTRUCTION_NODE:
            return true;
        default:
            return false;
        }
    };
    // A fragment stands for its children, so each is counted, and a single text node among them
    // refuses the whole fragment.
    if (newChild->nodeType() == DOCUMENT_FRAGMENT_NODE) {
        for (Node* child = newChild->firstChild(); child; child = child->nextSibling()) {
            if (!count(child))
                return false;
        }
    } else if (newChild->nodeType() == COMMENT_NODE || newChild->nodeType() == PROCESSING_INSTRUCTION_NODE) {
        // These types change neither total, so the totals are not consulted.
        return true;
    } else if (!count(newChild)) {
        return false;
    }
    return elements <= 1 && doctypes <= 1;
}

void Document::childrenChanged(bool changedByParser, Node* beforeChange, Node* afterChange, int childCountDelta)
{
    ContainerNode::childrenChanged(changedByParser, beforeChange, afterChange, childCountDelta);
    // The first element child may now be another one; the next documentElement call looks again.
    m_documentElementCache = nullptr;
}

Element* Document::documentElement() const
{
    // Null also stands for a document without an element, so in that case each call walks the
    // children again.
    if (!m_documentElementCache) {
        Node* child = firstChild();
        while (child && !child->isElementNode())
            child = child->nextSibling();
        m_documentElementCache = static_cast<Element*>(child);
    }
    return m_documentElementCache.get();
}

CountedPtr<Element> Document::createElement(const String& name, ExceptionCode& ec)
{
    if (!isValidName(name)) {
        ec = INVALID_CHARACTER_ERR;
        return nullptr;
    }
    const InternedString& ns = m_isXHTML ? xhtmlNamespaceInterned : nullInterned;
    // The name is not split here: "a:b" becomes a local name with a colon and no prefix.
    return createElement(QualifiedName(nullInterned, InternedString(name), ns), false);
}

CountedPtr<Element> Document::createElement(const QualifiedName& name, bool)
{
    return Element::create(name, this);
}

// Parses the name and builds the QualifiedName; none with the code set when refused.
static std::optional<QualifiedName> qualifiedNameFor(const String& namespaceURI, const String& qualifiedName,
                                                     ExceptionCode& ec)
{
    String prefix;
    String localName;
    if (!Document::parseQualifiedName(qualifiedName, prefix, localName, ec))
        return std::nullopt;
    return QualifiedName(InternedString(prefix), InternedString(localName),
                         InternedString(namespaceURI));
}

CountedPtr<Element> Document::createElementNS(const String& namespaceURI, const String& qualifiedName,
                                              ExceptionCode& ec)
{
    std::optional<QualifiedName> name = qualifiedNameFor(namespaceURI, qualifiedName, ec);
    if (!name)
        return nullptr;
    // Runs on a name that has already been split, so a malformed name is reported with the
    // parser's code and not as NAMESPACE_ERR.
    if (namespaceChecksRefuse(*name, false)) {
        ec = NAMESPACE_ERR;
        return nullptr;
    }
    return createElement(*name, false);
}

CountedPtr<Attr> Document::createAttributeNS(const String& namespaceURI, const String& qualifiedName,
                                             ExceptionCode& ec, bool skipNamespaceChecks)
{
    std::optional<QualifiedName> name = qualifiedNameFor(namespaceURI, qualifiedName, ec);
    if (!name)
        return nullptr;
    if (!skipNamespaceChecks && namespaceChecksRefuse(*name, true)) {
        ec = NAMESPACE_ERR;
        return nullptr;
    }
    // The attribute starts with no owner element and an empty value. adoptRef takes over the
    // reference that create returned; counting another would leak it.
    return Attr::create(nullptr, this, adoptRef<Attribute>(MappedAttribute::create(*name, emptyInterned)));
}

CountedPtr<Attr> Document::createAttribute(const String& name, ExceptionCode& ec)
{
    // The name is still parsed and split, but with a null namespace; the last argument leaves out
    // the check of prefix against namespace.
    return createAttributeNS(String(), name, ec, true);
}

CountedPtr<Text> Document::createTextNode(const String& data)
{
    return Text::create(this, data);
}

CountedPtr<Comment> Document::createComment(const String& data)
{
    return Comment::create(this, data);
}

CountedPtr<DocumentFragment> Document::createDocumentFragment()
{
    return DocumentFragment::create(this);
}

CountedPtr<CDATASection> Document::createCDATASection(const String& data, ExceptionCode& ec)
{
    if (isHTMLDocument()) {
        ec = NOT_SUPPORTED_ERR;
        return nullptr;
    }
    return CDATASection::create(this, data);
}

CountedPtr<EntityReference> Document::createEntityReference(const String& name, ExceptionCode& ec)
{
    // The name is judged first, so a bad name in an HTML document gives INVALID_CHARACTER_ERR, not
    // NOT_SUPPORTED_ERR.
    if (!isValidName(name)) {
        ec = INVALID_CHARACTER_ERR;
        return nullptr;
    }
    if (isHTMLDocument()) {
        ec = NOT_SUPPORTED_ERR;
        return nullptr;
    }
    return EntityReference::create(this, name);
}

// A failure answers before anything has moved.
CountedPtr<Node> Document::adoptNode(CountedPtr<Node> source, ExceptionCode& ec)
{
    if (!source) {
        ec = NOT_SUPPORTED_ERR;
        return nullptr;
    }
    switch (source->nodeType()) {
    case ENTITY_REFERENCE_NODE:
        ec = NO_MODIFICATION_ALLOWED_ERR;
        return nullptr;
    case ENTITY_NODE:
    case DOCUMENT_NODE:
    case DOCUMENT_TYPE_NODE:
    case NOTATION_NODE:
    case XPATH_NAMESPACE_NODE:
        ec = NOT_SUPPORTED_ERR;
        return nullptr;
    case ATTRIBUTE_NODE: {
        Attr* attr = static_cast<Attr*>(source.get());
        // An attribute hangs on its owner element rather than in a child list, so it is detached
        // there.
        if (Element* owner = attr->ownerElement()) {
            owner->removeAttributeNode(attr, ec);
            if (ec)
                return nullptr;
        }
        attr->setSpecified(true);
        break;
    }
    default:
        // The source pointer keeps the node alive once its parent has let go of it.
        if (ContainerNode* parent = source->parentNode()) {
            parent->removeChild(source.get(), ec);
            if (ec)
                return nullptr;
        }
    }
    // The walk stops at the end of the source's subtree, so the node and all its descendants
    // change document together.
    for (Node* node = source.get(); node; node = node->traverseNextNode(source.get()))
        node->setDocument(this);
    return source;
}

// A frameset wins over a body even when it comes later: body, frameset gives the frameset, while
// body, body gives the first body. Null when there is neither.
static Element* frameOrBodyAmong(Node* first)
{
    Element* body = nullptr;
    for (Node* node = first; node; node = node->nextSibling()) {
        if (!node->isElementNode())
            continue;
        Element* element = static_cast<Element*>(node);
        if (element->tagQName().matches(HTMLNames::framesetTag()))
            return element;
        if (!body && element->tagQName().matches(HTMLNames::bodyTag()))
            body = element;
    }
    return body;
}

Element* Document::body() const
{
    Element* root = documentElement();
    if (!root)
        return nullptr;
    if (Element* found = frameOrBodyAmong(root->firstChild()))
        return found;
    // Nothing below the root matched, so the siblings after the root are tried by the same rule.
    return frameOrBodyAmong(root->nextSibling());
}

Element* Document::head() const
{
    Element* root = documentElement();
    if (!root)
        return nullptr;
    // Only direct children of the root are looked at, and the first head wins.
    for (Node* child = root->firstChild(); child; child = child->nextSibling()) {
        if (child->isElementNode() && static_cast<Element*>(child)->tagQName().matches(HTMLNames::headTag()))
            return static_cast<Element*>(child);
    }
    return nullptr;
}

void Document::setBody(CountedPtr<Element>, ExceptionCode& ec)
{
    ec = INVALID_MODIFICATION_ERR;
}

void Document::setDocType(DocumentType* docType)
{
    // The first document type stays until it is cleared with null; another one offered meanwhile
    // is ignored.
    if (m_docType && docType)
        return;
    m_docType = docType;
    if (docType)
        docType->setDocument(this);
    // Comes after the store so that an override can read the new type; it also runs when the type
    // was cleared.
    chooseParseMode();
}

Element* Document::getElementById(const InternedString& id)
{
    if (id.isEmpty())
        return nullptr;
    if (Element* element = m_idMap.element(id))
        return element;
    // Only an id marked as duplicate is worth a walk of the tree; any other id missing from the
    // map has no element.
    if (!m_idMap.isDuplicate(id))
        return nullptr;
    for (Node* node = firstChild(); node; node = node->traverseNextNode(this)) {
        if (!node->isElementNode() || !node->hasId())
            continue;
        Element* element = static_cast<Element*>(node);
        // Interned strings with equal text share one impl, so comparing pointers is enough.
        if (element->getAttributeQName(HTMLNames::idAttr()).impl() != id.impl())
            continue;
        // Drops the entry the element may still have under another id before it is mapped under
        // this one.
        forgetElementId(element);
        m_idMap.resolveDuplicate(id, element);
        element->setRegisteredId(id);
        if (!element->inDocument())
            m_registeredIdOutside = true;
        return element;
    }
    return nullptr;
}

void Document::addElementById(const InternedString& id, Element* element)
{
    // Already mapped under this id; adding the same pair again would make the element count twice.
    if (element->registeredId().impl() == id.impl() && m_idMap.element(id) == element)
        return;
    forgetElementId(element);
    m_idMap.add(id, element);
    // When another element holds the entry, this one gets no registered id, so forgetting it later
    // leaves that entry alone.
    if (m_idMap.element(id) == element)
        element->setRegisteredId(id);
}

void Document::removeElementById(const InternedString& id, Element* element)
{
    m_idMap.remove(id, element);
    // A registration under a different id is kept.
    if (element->registeredId().impl() == id.impl())
        element->setRegisteredId(nullInterned);
}

void Document::forgetElementId(Element* element)
{
    if (element->registeredId().isNull())
        return;
    // Removes the entry only while it names this element, as another may have taken it over.
    m_idMap.removeIfMapped(element->registeredId(), element);
    element->setRegisteredId(nullInterned);
}

std::unique_ptr<Tokenizer> Document::makeTokenizer()
{
    return nullptr;
}
