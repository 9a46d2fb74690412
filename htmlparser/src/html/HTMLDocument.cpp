/*
 * Chooses the document's parse mode from its doctype, routes element creation to the HTML factory,
 * counts item names and ids, and passes direction and colours through to the body. The mode starts
 * as Compat and chooseParseMode replaces it once a doctype can be read. Both count maps own a
 * reference per key, so counting and uncounting must be paired for a name to be released before
 * the document goes.
 */
#include "html/HTMLDocument.h"

#include <string>

#include "dom/DocumentType.h"
#include "html/DoctypeTable.h"
#include "html/ElementFactory.h"
#include "html/HTMLBodyElement.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"

namespace {

const char quirksSystemId[] = "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd";

// A null node answers false, so the result of body() can be passed unchecked.
bool hasTag(const Node* node, const QualifiedName& tag)
{
    return node && node->isElementNode() && static_cast<const Element*>(node)->tagQName().matches(tag);
}

// The mode the public identifier's row gives; strict when it has none.
int modeOfPublicId(const String& publicId, bool hasSystemId)
{
    // The lookup gets ASCII lower case: "-//W3C" is searched as "-//w3c".
    std::string bytes;
    for (unsigned i = 0; i < publicId.length(); ++i) {
        Utf16Unit c = publicId[i];
        if (c > 0x7F)
            return Document::Strict;  // no row holds a non-ASCII byte
        bytes += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    const DoctypeRow* row = lookupDoctypePublicId(bytes.data(), bytes.size());
    if (!row)
        return Document::Strict;
    // A row holds two modes, picked by whether a system identifier was given. A found row never
    // yields Strict: it is Compat for quirks and AlmostStrict otherwise.
    DoctypeMode mode = hasSystemId ? row->modeWithSystemId : row->modeWithoutSystemId;
    return mode == DoctypeQuirks ? Document::Compat : Document::AlmostStrict;
}

}  // namespace

HTMLDocument::HTMLDocument(PageFrame* frame)
    : Document(frame, false)
{
    setParseMode(Compat);
}

HTMLDocument::~HTMLDocument() = default;

std::unique_ptr<Tokenizer> HTMLDocument::makeTokenizer()
{
    return std::make_unique<HTMLTokenizer>(this, std::make_unique<HTMLParser>(this, false));
}

CountedPtr<HTMLDocument> HTMLDocument::create(PageFrame* frame)
{
    return new HTMLDocument(frame);
}

bool HTMLDocument::childAllowed(Node* child)
{
    // The child must not be null. A doctype is refused once the document has one.
    if (hasTag(child, HTMLNames::htmlTag()) || child->isCommentNode())
        return true;
    return child->nodeType() == DOCUMENT_TYPE_NODE && !doctype();
}

CountedPtr<Element> HTMLDocument::createElement(const String& name, ExceptionCode& ec)
{
    if (!isValidName(name)) {
        ec = INVALID_CHARACTER_ERR;
        return nullptr;
    }
    // The name is checked as given and then lowered, so "DIV" makes a "div" in the XHTML
    // namespace.
    QualifiedName tag(nullInterned, InternedString(name).lower(), xhtmlNamespaceInterned);
    return ElementFactory::createHTMLElement(tag, this, nullptr, false);
}

CountedPtr<Element> HTMLDocument::createElement(const QualifiedName& name, bool createdByParser)
{
    if (name.namespaceURI() == xhtmlNamespaceInterned)
        return ElementFactory::createHTMLElement(name, this, nullptr, createdByParser);
    return Document::createElement(name, createdByParser);
}

bool HTMLDocument::bodyIsFrameset() const
{
    return hasTag(body(), HTMLNames::framesetTag());
}

void HTMLDocument::chooseParseMode()
{
    // The system identifier is tested before the public one, so the quirks address gives Compat
    // whatever the public identifier says. A doctype named "html" with neither identifier reaches
    // the next test and gives Strict.
    DocumentType* docType = doctype();
    if (!docType || !equalIgnoringCase(docType->name(), "html")
        || (!docType->systemId().isEmpty() && equalIgnoringCase(docType->systemId(), quirksSystemId))) {
        setParseMode(Compat);
        return;
    }
    if (docType->publicId().isEmpty()) {
        setParseMode(Strict);
        return;
    }
    setParseMode(modeOfPublicId(docType->publicId(), !docType->systemId().isEmpty()));
}

HTMLDocument::NameCountMap::~NameCountMap()
{
    // Gives back the one reference held for each name still counted.
    m_counts.forEach([](StringData* key, unsigned) { key->deref(); });
}

void HTMLDocument::NameCountMap::add(const InternedString& name)
{
    if (name.isEmpty())
        return;
    // A count of 0 means the name has no entry yet, so the reference is taken on the first add and
    // not on later ones.
    unsigned count = m_counts.get(name.impl());
    if (!count)
        name.impl()->ref();
    // If a new name could not be stored, no entry owns the reference just taken, so it is
    // returned. A name counted before keeps the reference of its entry.
    if (!m_counts.set(name.impl(), count + 1) && !count)
        name.impl()->deref();
}

void HTMLDocument::NameCountMap::remove(const InternedString& name)
{
    if (name.isEmpty())
        return;
    // Removing an uncounted name does nothing, which keeps the unsigned count from wrapping below
    // 0.
    unsigned count = m_counts.get(name.impl());
    if (!count)
        return;
    if (count > 1) {
        m_counts.set(name.impl(), count - 1);
        return;
    }
    // The entry goes before its reference, so the map is never left with a key that has been
    // released.
    m_counts.remove(name.impl());
    name.impl()->deref();
}

void HTMLDocument::countItemName(const InternedString& name) { m_itemNames.add(name); }
void HTMLDocument::uncountItemName(const InternedString& name) { m_itemNames.remove(name); }
void HTMLDocument::countItemId(const InternedString& name) { m_itemIds.add(name); }
void HTMLDocument::uncountItemId(const InternedString& name) { m_itemIds.remove(name); }

String HTMLDocument::compatMode() const
{
    // AlmostStrict reports "CSS1Compat" too, as Strict does.
    return parseMode() == Compat ? "BackCompat" : "CSS1Compat";
}

String HTMLDocument::dir() const
{
    // Unlike the colours, this also works on a frameset. Without an HTML body the getter gives a
    // null string and setDir does nothing.
    Element* element = body();
    return element && element->isHTMLElement() ? static_cast<HTMLElement*>(element)->dir() : String();
}

void HTMLDocument::setDir(const String& value)
{
    Element* element = body();
    if (element && element->isHTMLElement())
        static_cast<HTMLElement*>(element)->setDir(value);
}

namespace {

// The body when it is a body element; null for no body or a frameset.
HTMLBodyElement* bodyElementOf(const Document* document)
{
    Element* body = document->body();
    return hasTag(body, HTMLNames::bodyTag()) ? dynamic_cast<HTMLBodyElement*>(body) : nullptr;
}

// Two null strings are the same value; a null string differs from an empty one.
bool sameValue(const String& a, const String& b)
{
    return a.isNull() == b.isNull() && a == b;
}

}  // namespace

// Defines a getter and setter pair that forwards to the body element. Without one, as with a
// frameset, the getter gives a null string and the setter does nothing. When onlyWhenChanged is
// true, setting the value already there does not touch the attribute.
#define BODY_COLOUR(getter, setter, bodyGetter, bodySetter, onlyWhenChanged) \
    String HTMLDocument::getter() const \
    { \
        HTMLBodyElement* body = bodyElementOf(this); \
        return body ? body->bodyGetter() : String(); \
    } \
    void HTMLDocument::setter(const String& value) \
    { \
        HTMLBodyElement* body = bodyElementOf(this); \
        if (body && !(onlyWhenChanged && sameValue(body->bodyGetter(), value))) \
            body->bodySetter(value); \
    }

// The bgColor and fgColor setters write even an unchanged value. fgColor maps to the body's "text"
// attribute.
BODY_COLOUR(alinkColor, setAlinkColor, aLink, setALink, true)
BODY_COLOUR(bgColor, setBgColor, bgColor, setBgColor, false)
BODY_COLOUR(fgColor, setFgColor, text, setText, false)
BODY_COLOUR(linkColor, setLinkColor, link, setLink, true)
BODY_COLOUR(vlinkColor, setVlinkColor, vLink, setVLink, true)

#undef BODY_COLOUR
