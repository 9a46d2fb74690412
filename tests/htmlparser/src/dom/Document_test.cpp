/*
 * Exercises the document node: name checking, node factories, adoption, child rules, body and
 * doctype lookup, URL resolution and lifetime. The fixture tests start from a new HTML document
 * and a plain one, so they can show where the two differ for the same call. Failures come back
 * through an ExceptionCode argument, which is set to 0 before calls whose code matters, so that an
 * earlier error cannot be mistaken for the current one. The lifetime tests do without the fixture
 * and call startUp and tearDown themselves, because they must drop the last reference at a chosen
 * moment.
 */
#include <gtest/gtest.h>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DocumentType.h"
#include "dom/EntityReference.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

// Both documents are empty when a test begins, so a test that needs a root element has to add it
// first.
class DocumentTest : public DomTest {
protected:
    void SetUp() override
    {
        DomTest::SetUp();
        document = TestHTMLDocument::create();
        // With false as the second argument, elements made by createElement have no namespace;
        // FactoriesAndTheirCodes shows the contrast with true.
        xml = Document::create(nullptr, false);
    }
    void TearDown() override
    {
        // The references are dropped before the base class tears down. Left to the member
        // destructors they would outlive DomTest::TearDown, since gtest destroys the fixture after
        // TearDown returns.
        document = nullptr;
        xml = nullptr;
        DomTest::TearDown();
    }
    CountedPtr<Document> document;
    CountedPtr<Document> xml;
};

const char* const xmlnsNamespace = "http://www.w3.org/2000/xmlns/";

TEST_F(DocumentTest, IsValidNameTable)
{
    // No length is passed to String along with these arrays, so each ends in a 0 unit.
    const Utf16Unit eAcute[] = { 0xE9, 'x', 0 };
    const Utf16Unit yDiaeresis[] = { 0xFF, 0 };
    const Utf16Unit withU0100[] = { 'a', 0x100, 0 };
    const Utf16Unit middleDot[] = { 'a', 0xB7, 0 };
    struct Case {
        String name;
        bool valid;
    } cases[] = {
        { String("div"), true }, { String(":a"), true }, { String("_a-b.c"), true }, { String("a1"), true },
        { String(""), false }, { String(), false }, { String("1a"), false }, { String("a b"), false },
        { String("-a"), false }, { String(eAcute), true }, { String(yDiaeresis), false },
        { String(withU0100), false }, { String(middleDot), true },
    };
    // A null name and an empty one must both be refused. Digits and hyphens are accepted after the
    // first character but not as the first: "a1" passes and "1a" fails.
    for (const Case& c : cases)
        EXPECT_EQ(Document::isValidName(c.name), c.valid) << utf8(c.name);
}

// A single colon splits the name into prefix and local part, so "a:b" gives "a" and "b". An empty
// side or a second colon is a namespace error, while a part that starts with a digit is a
// character error, even after the colon as in "a:1". The wholly empty name counts as a character
// error.
TEST_F(DocumentTest, CreateAttributeNameChecks)
{
    struct Case {
        const char* name;
        ExceptionCode expected;
        const char* prefix;
        const char* local;
    } cases[] = {
        { "a:b", 0, "a", "b" }, { "plain", 0, nullptr, "plain" }, { ":b", NAMESPACE_ERR, nullptr, nullptr },
        { "a:", NAMESPACE_ERR, nullptr, nullptr }, { "1a", INVALID_CHARACTER_ERR, nullptr, nullptr },
        { "a:b:c", NAMESPACE_ERR, nullptr, nullptr }, { "a:1", INVALID_CHARACTER_ERR, nullptr, nullptr },
        { "", INVALID_CHARACTER_ERR, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        ExceptionCode ec = 0;
        CountedPtr<Attr> attr = document->createAttribute(c.name, ec);
        EXPECT_EQ(ec, c.expected) << c.name;
        // A nonzero code must come with a null result. Such rows carry no prefix or local name to
        // compare, so the loop moves on.
        if (c.expected) {
            EXPECT_EQ(attr, nullptr) << c.name;
            continue;
        }
        // ASSERT ends the test here on failure, because the lines below dereference the pointer.
        ASSERT_NE(attr, nullptr) << c.name;
        // A name without a colon must give a null prefix, not an empty one; the text is compared
        // only when the row has a prefix.
        EXPECT_EQ(attr->prefix().isNull(), !c.prefix) << c.name;
        if (c.prefix) {
            EXPECT_TRUE(attr->prefix() == c.prefix) << c.name;
        }
        EXPECT_TRUE(attr->localName() == c.local) << c.name;
        EXPECT_TRUE(attr->namespaceURI().isNull());
        // An attribute starts with an empty value that is distinct from null, and belongs to no
        // element until it is set on one.
        EXPECT_TRUE(attr->value().isEmpty() && !attr->value().isNull());
        EXPECT_EQ(attr->ownerElement(), nullptr);
        EXPECT_TRUE(attr->attribute()->isMappedAttribute());
    }
}

// A prefix needs a namespace, so "p:a" with none fails. The prefix "xml" is refused with no
// namespace or a foreign one. For elements, the "xmlns" prefix and its namespace must appear
// together: "xmlns:a" passes there but fails in "urn:x", and "p:a" fails there but passes in
// "urn:x".
TEST_F(DocumentTest, NamespaceChecksOfTheNSFactories)
{
    struct Case {
        const char* namespaceURI;
        const char* name;
        bool forAttribute;
        ExceptionCode expected;
    } cases[] = {
        { nullptr, "p:a", false, NAMESPACE_ERR },
        { "urn:x", "xml:a", false, NAMESPACE_ERR },
        { nullptr, "xml:a", false, NAMESPACE_ERR },
        { xmlnsNamespace, "xmlns:a", false, 0 },
        { xmlnsNamespace, "p:a", false, NAMESPACE_ERR },
        { xmlnsNamespace, "a", false, NAMESPACE_ERR },
        { "urn:x", "xmlns:a", false, NAMESPACE_ERR },
        { "urn:x", "p:a", false, 0 },
        { nullptr, "a", false, 0 },
        { xmlnsNamespace, "xmlns", true, NAMESPACE_ERR },
        { "urn:x", "xmlns", true, NAMESPACE_ERR },
        { "urn:x", "p:a", true, 0 },
    };
    for (const Case& c : cases) {
        ExceptionCode ec = 0;
        // The two factories return different pointer types, so !! reduces both to bool to give the
        // conditional one type.
        bool made = c.forAttribute ? !!xml->createAttributeNS(c.namespaceURI, c.name, ec)
                                   : !!xml->createElementNS(c.namespaceURI, c.name, ec);
        EXPECT_EQ(ec, c.expected) << c.name << " in " << (c.namespaceURI ? c.namespaceURI : "no namespace");
        EXPECT_EQ(made, !c.expected) << c.name;
    }
}

// CDATA sections and entity references are refused by the HTML document before a node is made, but
// the plain document makes CDATA sections and gets as far as checking the entity name.
TEST_F(DocumentTest, FactoriesAndTheirCodes)
{
    ExceptionCode ec = 0;
    EXPECT_EQ(document->createCDATASection("c", ec), nullptr);
    EXPECT_EQ(ec, NOT_SUPPORTED_ERR);
    ec = 0;
    EXPECT_EQ(document->createEntityReference("amp", ec), nullptr);
    EXPECT_EQ(ec, NOT_SUPPORTED_ERR);
    ec = 0;
    EXPECT_EQ(xml->createEntityReference("1x", ec), nullptr);
    EXPECT_EQ(ec, INVALID_CHARACTER_ERR);
    // The reset matters because the next call is expected to succeed, and the test does not count
    // on success clearing an old code.
    ec = 0;
    EXPECT_NE(xml->createCDATASection("c", ec), nullptr);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(xml->createElement("a b", ec), nullptr);
    EXPECT_EQ(ec, INVALID_CHARACTER_ERR);
    ec = 0;
    CountedPtr<Element> plain = xml->createElement("Thing", ec);
    EXPECT_TRUE(plain->namespaceURI().isNull());
    EXPECT_FALSE(plain->isHTMLElement());
    // Created with true, a document puts "p" in the XHTML namespace, whereas "Thing" from the
    // plain document has a null one.
    CountedPtr<Document> xhtml = Document::create(nullptr, true);
    EXPECT_EQ(xhtml->createElement("p", ec)->namespaceURI(), xhtmlNamespaceInterned);
    CountedPtr<Element> body = document->createElement("body", ec);
    // The document has no root element at this point, so setBody has nowhere to put the body; it
    // must report the error and leave the element without a parent.
    document->setBody(body, ec);
    EXPECT_EQ(ec, INVALID_MODIFICATION_ERR);
    EXPECT_EQ(body->parentNode(), nullptr);
}

// Adoption is refused with different codes: an entity reference gives NO_MODIFICATION_ALLOWED_ERR,
// while null, a document and a doctype give NOT_SUPPORTED_ERR.
TEST_F(DocumentTest, AdoptNodeCodes)
{
    ExceptionCode ec = 0;
    CountedPtr<DocumentType> doctype = DocumentType::create(xml.get(), "html", String(), String());
    CountedPtr<EntityReference> entity = xml->createEntityReference("amp", ec);
    struct Case {
        const char* label;
        Node* node;
        ExceptionCode expected;
    } cases[] = {
        { "no node", nullptr, NOT_SUPPORTED_ERR },
        { "entity reference", entity.get(), NO_MODIFICATION_ALLOWED_ERR },
        { "document", xml.get(), NOT_SUPPORTED_ERR },
        { "document type", doctype.get(), NOT_SUPPORTED_ERR },
    };
    for (const Case& c : cases) {
        ExceptionCode code = 0;
        EXPECT_EQ(document->adoptNode(c.node, code), nullptr) << c.label;
        EXPECT_EQ(code, c.expected) << c.label;
    }
    // A refused node must be left as it was, still belonging to the document that made it.
    EXPECT_EQ(entity->document(), xml.get());
}

TEST_F(DocumentTest, AdoptNodeMovesASubtreeAndAnOwnedAttr)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> parent = xml->createElement("parent", ec);
    CountedPtr<Element> child = xml->createElement("child", ec);
    parent->appendChild(child, ec);
    child->appendChild(xml->createTextNode("t"), ec);
    // Adoption returns the same node, not a copy. It takes the child out of its old parent and
    // changes the owner document of the whole subtree, here the element and its text.
    CountedPtr<Node> adopted = document->adoptNode(child, ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(adopted, child.get());
    EXPECT_EQ(child->parentNode(), nullptr);
    EXPECT_EQ(child->document(), document.get());
    EXPECT_EQ(child->firstChild()->document(), document.get());

    parent->setAttribute("a", "1", ec);
    CountedPtr<Attr> attr = parent->getAttributeNode("a");
    // Cleared beforehand so that the later check proves adoption sets the flag again.
    attr->setSpecified(false);
    // Adopting an attribute removes it from its element. The text node under the attribute that
    // holds its value must change documents too.
    CountedPtr<Node> adoptedAttr = document->adoptNode(attr, ec);
    EXPECT_EQ(adoptedAttr, attr.get());
    EXPECT_FALSE(parent->hasAttribute("a"));
    EXPECT_TRUE(attr->specified());
    EXPECT_EQ(attr->document(), document.get());
    EXPECT_EQ(attr->firstChild()->document(), document.get());
}

TEST_F(DocumentTest, BodyPrefersFramesetAndLooksBesideTheRoot)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> html = element(document.get(), "html");
    document->parserAddChild(html);
    EXPECT_EQ(document->body(), nullptr);
    CountedPtr<Element> head = element(document.get(), "head");
    CountedPtr<Element> body = element(document.get(), "body");
    CountedPtr<Element> frameset = element(document.get(), "frameset");
    html->parserAddChild(head);
    html->parserAddChild(body);
    EXPECT_EQ(document->body(), body.get());
    EXPECT_EQ(document->head(), head.get());
    // The frameset comes after the body among the children, yet it wins, so the choice does not
    // follow document order.
    html->parserAddChild(frameset);
    EXPECT_EQ(document->body(), frameset.get());

    // The parser path accepts a second element at the top level, which replaceChild refuses in
    // DocumentChildRules. The body is then found as a sibling of the root.
    CountedPtr<Document> loose = TestHTMLDocument::create();
    CountedPtr<Element> looseRoot = element(loose.get(), "html");
    CountedPtr<Element> looseBody = element(loose.get(), "body");
    loose->parserAddChild(looseRoot);
    loose->parserAddChild(looseBody);  // beside the document element
    EXPECT_EQ(loose->documentElement(), looseRoot.get());
    EXPECT_EQ(loose->body(), looseBody.get());
    EXPECT_EQ(loose->head(), nullptr);
    // Once the root is gone, the remaining top-level element must take its place as document
    // element.
    loose->removeChild(looseRoot.get(), ec);
    EXPECT_EQ(loose->documentElement(), looseBody.get());
}

TEST_F(DocumentTest, DocumentChildRules)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> html = element(document.get(), "html");
    EXPECT_TRUE(document->appendChild(html, ec));
    EXPECT_FALSE(document->appendChild(document->createTextNode("t"), ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    // replacing a comment with a second element would leave two elements
    CountedPtr<Comment> comment = document->createComment("c");
    document->appendChild(comment, ec);
    EXPECT_FALSE(document->replaceChild(element(document.get(), "p"), comment.get(), ec));
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    // Replacing the root itself is allowed, since the count of elements stays at one. The code
    // still holds the earlier error here, so success is judged by the return value.
    EXPECT_TRUE(document->replaceChild(element(document.get(), "body"), html.get(), ec));
    EXPECT_TRUE(document->replaceChild(document->createComment("d"), comment.get(), ec));
}

// A doctype added by parserAddChild or replaceChild is reported by doctype(), but one added by
// appendChild or insertBefore is not, although it is then a child of the document. Removal clears
// the value, and the test removes the node between steps so that each insertion starts from a
// detached node.
TEST_F(DocumentTest, DocumentTypeIsSetByNotifyingOperationsOnly)
{
    ExceptionCode ec = 0;
    CountedPtr<DocumentType> doctype = DocumentType::create(document.get(), "html", "pub", "sys");
    document->parserAddChild(doctype);
    EXPECT_EQ(document->doctype(), doctype.get());
    document->removeChild(doctype.get(), ec);
    EXPECT_EQ(document->doctype(), nullptr);
    document->appendChild(doctype, ec);
    EXPECT_EQ(document->doctype(), nullptr);
    document->removeChild(doctype.get(), ec);
    // A null reference child means insertion at the end.
    document->insertBefore(doctype, nullptr, ec);
    EXPECT_EQ(document->doctype(), nullptr);
    CountedPtr<Comment> placeholder = document->createComment("c");
    document->removeChild(doctype.get(), ec);
    document->appendChild(placeholder, ec);
    document->replaceChild(doctype, placeholder.get(), ec);
    EXPECT_EQ(document->doctype(), doctype.get());

    // The counted pointer owns the clone while the raw pointer below is used to read its three
    // strings.
    CountedPtr<Node> copy = doctype->cloneNode(false);
    DocumentType* copied = static_cast<DocumentType*>(copy.get());
    EXPECT_EQ(utf8(copied->name()), "html");
    EXPECT_EQ(utf8(copied->publicId()), "pub");
    EXPECT_EQ(utf8(copied->systemId()), "sys");
}

TEST_F(DocumentTest, ConstructionDefaults)
{
    EXPECT_TRUE(document->inDocument());
    EXPECT_EQ(document->document(), document.get());
    EXPECT_EQ(utf8(document->nodeName()), "#document");
    // The title starts empty but not null, whereas the referrer starts null; callers that test
    // isNull see the difference.
    EXPECT_TRUE(document->title().isEmpty() && !document->title().isNull());
    EXPECT_TRUE(document->referrer().isNull());
    EXPECT_EQ(xml->parseMode(), Document::Strict);
    EXPECT_EQ(document->cloneNode(true), nullptr);
}

TEST_F(DocumentTest, SetURLAndTheBaseURL)
{
    // An empty or unparsable URL is replaced by about:blank rather than stored.
    document->setURL(ParsedURL());
    EXPECT_EQ(utf8(document->url().string()), "about:blank");
    document->setURL(ParsedURL("not a url"));
    EXPECT_EQ(utf8(document->url().string()), "about:blank");

    document->setURL(ParsedURL("http://example.com/dir/page.html"));
    EXPECT_EQ(utf8(document->documentURI()), "http://example.com/dir/page.html");
    EXPECT_EQ(utf8(document->baseURI().string()), "http://example.com/dir/page.html");
    // The document URI can differ from the URL and then decides the base URL. Setting an equal URL
    // again must not overwrite it.
    document->setDocumentURI("http://other.example/");
    document->setURL(ParsedURL("http://example.com/dir/page.html"));  // the same URL: nothing happens
    EXPECT_EQ(utf8(document->documentURI()), "http://other.example/");
    EXPECT_EQ(utf8(document->baseURI().string()), "http://other.example/");

    // A relative document URI cannot serve as a base, so the base URL becomes invalid with a null
    // string.
    document->setDocumentURI("relative/only");
    EXPECT_FALSE(document->baseURI().isValid());
    EXPECT_TRUE(document->baseURI().string().isNull());

    document->setLocationURL(ParsedURL("http://moved.example/x"));
    EXPECT_EQ(utf8(document->url().string()), "http://moved.example/x");
    EXPECT_EQ(utf8(document->documentURI()), "http://moved.example/x");
    EXPECT_EQ(utf8(document->completeURL("y?q=1").string()), "http://moved.example/y?q=1");
    EXPECT_FALSE(document->completeURL(String()).isValid());
}

TEST_F(DocumentTest, ElementBaseURIFromItsBaseAttribute)
{
    ExceptionCode ec = 0;
    document->setURL(ParsedURL("http://example.com/a/b.html"));
    CountedPtr<Element> html = element(document.get(), "html");
    CountedPtr<Element> inner = element(document.get(), "div");
    document->parserAddChild(html);
    html->parserAddChild(inner);
    inner->setAttribute("base", "sub/", ec);
    EXPECT_EQ(utf8(inner->baseURI().string()), "http://example.com/a/sub/");
    inner->setAttribute("base", "http://absolute.example/p/", ec);
    EXPECT_EQ(utf8(inner->baseURI().string()), "http://absolute.example/p/");
    // A text node has no attributes and takes its base from the parent element.
    CountedPtr<Text> text = document->createTextNode("t");
    inner->appendChild(text, ec);
    EXPECT_EQ(utf8(text->baseURI().string()), "http://absolute.example/p/");
    EXPECT_TRUE(DocumentType::create(document.get(), "html", String(), String())->baseURI().string().isNull());
    EXPECT_EQ(utf8(inner->getURLAttribute(QualifiedName(nullInterned, InternedString("base"), nullInterned)).string()),
              "http://absolute.example/p/");
}

TEST(DocumentLifetime, ADocumentWithoutChildrenDiesWithItsLastReference)
{
    startUp();
#ifndef NDEBUG
    // The live count is read in debug builds alone. The document itself counts as one node, hence
    // before + 1, and the count must fall back once the reference is dropped.
    int before = Node::liveNodeCount();
    CountedPtr<Document> document = Document::create(nullptr, false);
    EXPECT_EQ(Node::liveNodeCount(), before + 1);
    document = nullptr;
    EXPECT_EQ(Node::liveNodeCount(), before);
#endif
    tearDown();
}

TEST(DocumentLifetime, ANodeKeepsItsDocumentAlive)
{
    startUp();
    ExceptionCode ec = 0;
    CountedPtr<Document> document = TestHTMLDocument::create();
    CountedPtr<Element> kept = element(document.get(), "p");
    document->parserAddChild(kept);
    kept->parserAddChild(document->createTextNode("text"));
    document = nullptr;  // the children are let go; the held element survives, detached
    EXPECT_EQ(kept->parentNode(), nullptr);
    EXPECT_FALSE(kept->inDocument());
    EXPECT_EQ(utf8(kept->textContent()), "text");
    // Creating another node through the element's document shows that the document object still
    // works after its own last reference has gone.
    kept->appendChild(kept->document()->createTextNode("more"), ec);
    // Released before tearDown; otherwise the local would be destroyed after it, at the end of the
    // scope.
    kept = nullptr;
    tearDown();
}

TEST(DocumentLifetime, TheIdMapForgetsTheChildrenReleasedWithTheDocument)
{
    startUp();
    ExceptionCode ec = 0;
    CountedPtr<Document> document = TestHTMLDocument::create();
    CountedPtr<Element> html = element(document.get(), "html");
    document->parserAddChild(html);
    // The repeated "second" gives the id map two elements under one id, so both must be forgotten,
    // not just the first.
    for (const char* id : { "first", "second", "second" }) {
        CountedPtr<Element> withId = element(document.get(), "p");
        withId->setAttribute("id", id, ec);
        html->parserAddChild(withId);
    }
    // Never inserted into the tree; its purpose is to hold the document object while the tree is
    // released.
    CountedPtr<Element> kept = element(document.get(), "p");
    // Dropping this handle leaves the tree held by the document alone, so the elements with ids
    // really go away with it.
    html = nullptr;
    // A raw pointer holds no reference and is valid only as long as the kept element lives.
    Document* stillAlive = kept->document();
    document = nullptr;  // the tree goes; the held element keeps the document object
    EXPECT_EQ(stillAlive->getElementById(InternedString("first")), nullptr);
    EXPECT_EQ(stillAlive->getElementById(InternedString("second")), nullptr);
    kept = nullptr;
    tearDown();
}

}  // namespace
