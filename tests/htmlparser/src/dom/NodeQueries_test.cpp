/*
 * These tests check the questions a node answers about its tree without changing it: structural
 * equality, namespace and prefix lookup, selector queries and search by id. Each test builds a
 * small tree under the fixture's document, then compares the answers with fixed values or with the
 * pointers kept while building. The selector tests pin down that the text is checked for syntax
 * but, apart from a lone id in strict mode, does not pick the element. The last test repeats
 * equality, counting and id search on very deep chains with a small stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "DomTestSupport.h"
#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/DynamicNodeList.h"
#include "dom/DocumentFragment.h"
#include "dom/NodeList.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

// The helpers put their error codes into the shared ec and do not check it, so a test that depends
// on its tree being complete has to check ec itself.
class NodeQueriesTest : public HTMLDocumentTest {
protected:
    // A div with an attribute, a text and a span child.
    CountedPtr<Element> sample(const char* value = "v", const char* spanText = "t")
    {
        CountedPtr<Element> div = element(document.get(), "div");
        div->setAttribute("title", value, ec);
        div->appendChild(document->createTextNode("text"), ec);
        CountedPtr<Element> span = element(document.get(), "span");
        span->appendChild(document->createTextNode(spanText), ec);
        div->appendChild(span, ec);
        return div;
    }
    CountedPtr<Element> namespaced(const char* ns, const char* qualifiedName)
    {
        return document->createElementNS(ns, qualifiedName, ec);
    }

    // The test framework makes a new fixture for each test, so this starts at 0 every time, but
    // nothing resets it between calls within a test.
    ExceptionCode ec = 0;
};

TEST_F(NodeQueriesTest, IsEqualNode)
{
    CountedPtr<Element> a = sample();
    // Each call of sample builds a separate tree, so this equality comes from structure and not
    // from identity. The temporary lives until the end of the statement, long enough for the raw
    // pointer.
    EXPECT_TRUE(a->isEqualNode(sample().get()));
    EXPECT_TRUE(a->isEqualNode(a.get()));
    EXPECT_FALSE(a->isEqualNode(nullptr));
    EXPECT_FALSE(a->isEqualNode(sample("w").get()));
    // Only the text inside the span differs, two levels below the div, so the comparison has to go
    // below the direct children.
    EXPECT_FALSE(a->isEqualNode(sample("v", "u").get()));
    CountedPtr<Element> extra = sample();
    extra->appendChild(document->createComment("c"), ec);
    // The extra comment comes after children that all match. Checking both directions catches a
    // comparison that stops when one side runs out of children.
    EXPECT_FALSE(a->isEqualNode(extra.get()));
    EXPECT_FALSE(extra->isEqualNode(a.get()));
    // For elements the prefix counts: namespace and local name are the same here and p against q
    // still makes them unequal. Attributes are matched without it, as the next test shows.
    EXPECT_FALSE(namespaced("urn:x", "p:a")->isEqualNode(namespaced("urn:x", "q:a").get()));
    EXPECT_TRUE(namespaced("urn:x", "p:a")->isEqualNode(namespaced("urn:x", "p:a").get()));
    // The data is the same on both sides, so only the node type tells them apart.
    EXPECT_FALSE(document->createTextNode("x")->isEqualNode(document->createComment("x").get()));
    // An element without attributes equals one whose attributes were all removed.
    CountedPtr<Element> emptied = element(document.get(), "p");
    emptied->setAttribute("title", "x", ec);
    emptied->removeAttribute("title");
    EXPECT_TRUE(element(document.get(), "p")->isEqualNode(emptied.get()));
}

// Attribute maps match by name (the prefix aside) whatever their order, small ones and large ones
// alike.
TEST_F(NodeQueriesTest, IsEqualNodeMatchesAttributesByName)
{
    const struct {
        const char* name;
        int count;
        int changed;        // the attribute of the second element that differs, or -1
        bool renamed;       // its name differs rather than its value
    } cases[] = {
        { "small, reversed", 5, -1, false },
        { "small, one value", 5, 2, false },
        { "small, one name", 5, 4, true },
        { "large, reversed", 300, -1, false },
        { "large, one value", 300, 0, false },
        { "large, one name", 300, 299, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedPtr<Element> a = element(document.get(), "p");
        CountedPtr<Element> b = element(document.get(), "p");
        // The first element gets its attributes in rising order and the second in falling order.
        // With a count of 5, the first pass sets n0 on one and n4 on the other, so position never
        // helps except in the middle.
        for (int i = 0; i < c.count; ++i) {
            std::string name = "n" + std::to_string(i), value = "v" + std::to_string(i);
            a->setAttributeNS("urn:x", ("p:" + name).c_str(), value.c_str(), ec);
            int j = c.count - 1 - i;
            std::string otherName = "n" + std::to_string(j), otherValue = "v" + std::to_string(j);
            // With count 5 and changed 2, the second element gets n2 with the value v2x. With
            // changed 4 and renamed, it gets n4x with the value v4, so n4 has no partner although
            // both elements have five attributes.
            if (j == c.changed)
                (c.renamed ? otherName : otherValue) += "x";
            b->setAttributeNS("urn:x", ("q:" + otherName).c_str(), otherValue.c_str(), ec);
        }
        // If an attribute had been refused, the maps would not hold what the table describes and
        // the comparisons below would prove nothing.
        ASSERT_EQ(ec, 0);
        EXPECT_EQ(a->isEqualNode(b.get()), c.changed < 0);
        // Both directions are asked because either element's map may be the one that is walked
        // while the other is searched.
        EXPECT_EQ(b->isEqualNode(a.get()), c.changed < 0);
    }
}

TEST_F(NodeQueriesTest, IsSupportedIsAlwaysFalse)
{
    // The answer depends neither on the feature, the empty name included, nor on whether a version
    // is given or null.
    for (const char* feature : { "Core", "HTML", "XML", "", "Events" }) {
        EXPECT_FALSE(root->isSupported(feature, "2.0"));
        EXPECT_FALSE(document->isSupported(feature, String()));
    }
}

TEST_F(NodeQueriesTest, LookupNamespaceURIFromEveryKindOfNode)
{
    // The prefix a is bound by the element's own name alone, while b and the default namespace are
    // bound by the xmlns attributes set below.
    CountedPtr<Element> top = namespaced("urn:a", "a:top");
    CountedPtr<Text> text = document->createTextNode("x");
    top->appendChild(text, ec);
    top->setAttributeNS(xmlnsNamespaceInterned, "xmlns:b", "urn:b", ec);
    top->setAttributeNS(xmlnsNamespaceInterned, "xmlns", "urn:default", ec);
    CountedPtr<Attr> attr = top->getAttributeNode("xmlns:b");
    // The table takes the raw pointer and calls through it, so the test must stop here if the
    // attribute was not found.
    ASSERT_TRUE(attr);

    // A null prefix asks for the default namespace, but an empty one is a different question and
    // finds nothing. The text node gets its answers from its parent and the attribute from the
    // element that owns it.
    struct Case {
        Node* node;
        String prefix;
        const char* expected;
    } cases[] = {
        { top.get(), "a", "urn:a" },
        { top.get(), "b", "urn:b" },
        { top.get(), String(), "urn:default" },
        { top.get(), "", nullptr },
        { top.get(), "c", nullptr },
        { text.get(), "a", "urn:a" },
        { text.get(), "b", "urn:b" },
        { attr.get(), "b", "urn:b" },
    };
    for (const Case& c : cases) {
        String found = c.node->lookupNamespaceURI(c.prefix);
        if (c.expected)
            EXPECT_EQ(found, c.expected) << utf8(c.prefix);
        else
            EXPECT_TRUE(found.isNull()) << utf8(c.prefix);
    }
    // These three have nowhere to look: a document without a document element, an attribute
    // without an owner and a fragment. Each answers null.
    CountedPtr<Document> empty = Document::create(nullptr, false);
    EXPECT_TRUE(empty->lookupNamespaceURI("a").isNull());
    CountedPtr<Attr> free = document->createAttribute("x", ec);
    EXPECT_TRUE(free->lookupNamespaceURI(String()).isNull());
    EXPECT_TRUE(document->createDocumentFragment()->lookupNamespaceURI(String()).isNull());
}

TEST_F(NodeQueriesTest, DocumentAsksItsDocumentElement)
{
    CountedPtr<Document> plain = Document::create(nullptr, false);
    CountedPtr<Element> top = plain->createElementNS("urn:a", "a:top", ec);
    plain->appendChild(top, ec);
    EXPECT_EQ(plain->lookupNamespaceURI("a"), "urn:a");
    EXPECT_EQ(plain->lookupPrefix("urn:a"), "a");
    // The only element has a prefix and declares no default namespace, yet the null namespace is
    // not reported as the default.
    EXPECT_TRUE(plain->isDefaultNamespace(String()) == false);
}

TEST_F(NodeQueriesTest, IsDefaultNamespace)
{
    // An element without a prefix is itself in the default namespace, so its own urn:a wins over
    // the urn:b in its xmlns attribute.
    CountedPtr<Element> unprefixed = namespaced("urn:a", "top");
    unprefixed->setAttribute("xmlns", "urn:b", ec);
    EXPECT_TRUE(unprefixed->isDefaultNamespace("urn:a"));
    EXPECT_FALSE(unprefixed->isDefaultNamespace("urn:b"));

    // With a prefix the element's name says nothing about the default, so the xmlns attribute
    // decides and the answers are the reverse of those above.
    CountedPtr<Element> prefixed = namespaced("urn:a", "p:top");
    prefixed->setAttribute("xmlns", "urn:b", ec);
    EXPECT_TRUE(prefixed->isDefaultNamespace("urn:b"));
    EXPECT_FALSE(prefixed->isDefaultNamespace("urn:a"));

    // The child has a prefix and no xmlns attribute, so the question passes to its parent, which
    // answers with its own namespace and not its attribute.
    CountedPtr<Element> child = namespaced("urn:c", "q:child");
    unprefixed->appendChild(child, ec);
    EXPECT_TRUE(child->isDefaultNamespace("urn:a"));
    CountedPtr<Text> text = document->createTextNode("x");
    prefixed->appendChild(text, ec);
    EXPECT_TRUE(text->isDefaultNamespace("urn:b"));
    EXPECT_FALSE(document->createComment("c")->isDefaultNamespace("urn:b"));
}

TEST_F(NodeQueriesTest, LookupPrefix)
{
    CountedPtr<Element> top = namespaced("urn:a", "a:top");
    top->setAttributeNS(xmlnsNamespaceInterned, "xmlns:b", "urn:b", ec);
    CountedPtr<Element> child = namespaced("urn:c", "c:child");
    top->appendChild(child, ec);
    EXPECT_EQ(top->lookupPrefix("urn:a"), "a");
    EXPECT_EQ(child->lookupPrefix("urn:c"), "c");
    // The child itself knows only urn:c. The prefix b comes from the parent's xmlns:b attribute,
    // and a in the next check from the parent's name.
    EXPECT_EQ(child->lookupPrefix("urn:b"), "b");
    EXPECT_EQ(child->lookupPrefix("urn:a"), "a");
    EXPECT_TRUE(child->lookupPrefix("urn:none").isNull());
    EXPECT_TRUE(child->lookupPrefix("").isNull());
    EXPECT_TRUE(child->lookupPrefix(String()).isNull());
}

TEST_F(NodeQueriesTest, QuerySelectorAnswersTheFirstElementBelow)
{
    Element* body = addElement(root.get(), "body");
    // The text comes first so that the first element below body is not also its first child.
    body->parserAddChild(document->createTextNode("t"));
    Element* first = addElement(body, "p");
    Element* target = addElement(body, "div", { { "id", "x" } });
    // This id is in the document but not below body, so body must answer null for it while the
    // document finds it.
    Element* outside = addElement(root.get(), "span", { { "id", "y" } });
    // Malformed selectors give null and an error code. Well-formed ones give the first element
    // even when nothing matches, except that a lone id in strict mode gives the element with that
    // id below the node, or null. In compat mode the same id falls back to the first element.
    struct Case {
        const char* selectors;
        int parseMode;
        Element* expected;
        ExceptionCode code;
    } cases[] = {
        { "", Document::Strict, nullptr, SYNTAX_ERR },
        { "p[", Document::Strict, nullptr, SYNTAX_ERR },
        { "a >", Document::Strict, nullptr, SYNTAX_ERR },
        { ":not(p.c)", Document::Strict, nullptr, SYNTAX_ERR },
        { "::before", Document::Strict, first, 0 },
        { "nomatch", Document::Strict, first, 0 },
        { "div > p.c, [title=x] ~ *:hover", Document::Strict, first, 0 },
        { "#x", Document::Strict, target, 0 },
        { "#y", Document::Strict, nullptr, 0 },
        { "#missing", Document::Strict, nullptr, 0 },
        { "#x", Document::Compat, first, 0 },
        { "div#x", Document::Strict, target, 0 },  // one id record carrying the type
        { "#x, #y", Document::Strict, first, 0 },
    };
    for (const Case& c : cases) {
        document->setParseMode(c.parseMode);
        ExceptionCode code = 0;
        EXPECT_EQ(body->querySelector(c.selectors, code), c.expected) << c.selectors;
        EXPECT_EQ(code, c.code) << c.selectors;
    }
    // The checks below rely on the id lookup, so the mode is set here and not left to whichever
    // row comes last.
    document->setParseMode(Document::Strict);
    ExceptionCode code = 0;
    EXPECT_EQ(document->querySelector("#y", code), outside);
    CountedPtr<Element> leaf = element(document.get(), "p");
    // The node itself does not count, so an element without children has no answer even for a
    // selector that fits it.
    EXPECT_EQ(leaf->querySelector("*", code), nullptr);
}

TEST_F(NodeQueriesTest, QuerySelectorAllAnswersEveryElementBelow)
{
    Element* body = addElement(root.get(), "body");
    Element* p = addElement(body, "p", { { "id", "x" } });
    body->parserAddChild(document->createTextNode("t"));
    Element* span = addElement(p, "span", { { "id", "twice" } });
    Element* b = addElement(body, "b", { { "id", "twice" } });

    ExceptionCode code = 0;
    CountedPtr<NodeList> all = document->querySelectorAll("*", code);
    ASSERT_TRUE(all);
    // The list is in document order, a parent before its children, and skips the text node. The
    // document that was asked is not in it.
    std::vector<Node*> expected { root.get(), body, p, span, b };
    ASSERT_EQ(all->length(), expected.size());
    for (unsigned i = 0; i < expected.size(); ++i)
        EXPECT_EQ(all->item(i), expected[i]);

    CountedPtr<NodeList> byId = document->querySelectorAll("#x", code);
    ASSERT_EQ(byId->length(), 1u);
    EXPECT_EQ(byId->item(0), p);
    // The element with this id is the span's parent, so it is not below the span and the list is
    // empty, not null.
    EXPECT_EQ(span->querySelectorAll("#x", code)->length(), 0u);
    // A shared id takes the walk: every element below.
    EXPECT_EQ(body->querySelectorAll("#twice", code)->length(), 3u);
    EXPECT_EQ(code, 0);

    EXPECT_FALSE(body->querySelectorAll("", code));
    EXPECT_EQ(code, SYNTAX_ERR);
    // A syntax error gives a null list. The code is cleared so that the next check sees an error
    // set by its own call.
    code = 0;
    EXPECT_FALSE(body->querySelectorAll("p,", code));
    EXPECT_EQ(code, SYNTAX_ERR);
}

// The search starts after the node and runs on in document order past the end of its subtree. So
// body finds a later sibling, but not an element inside head, and an element does not find itself.
TEST_F(NodeQueriesTest, FindElementByIdSearchesPastTheNodeButNotBeforeIt)
{
    Element* head = addElement(root.get(), "head");
    addElement(head, "meta", { { "id", "early" } });
    Element* body = addElement(root.get(), "body");
    Element* inside = addElement(body, "p", { { "id", "inside" } });
    Element* after = addElement(root.get(), "div", { { "id", "after" } });
    EXPECT_EQ(body->findElementById("inside"), inside);
    EXPECT_EQ(body->findElementById("after"), after);
    EXPECT_EQ(body->findElementById("early"), nullptr);
    EXPECT_EQ(body->findElementById(""), nullptr);
    EXPECT_EQ(inside->findElementById("inside"), nullptr);
}

// This counts the top element too, so a chain has 999999 elements below its top.
const int deepChainLength = 1000000;

// A chain of elements as the parser builds it; the deepest one has an id.
CountedPtr<Element> deepChain(Document* document, Node*& deepest)
{
    CountedPtr<Element> top = element(document, "div");
    ContainerNode* node = top.get();
    for (int i = 1; i < deepChainLength; ++i) {
        CountedPtr<Element> child = element(document, "span");
        if (i == deepChainLength - 1) {
            ExceptionCode ec = 0;
            child->setAttribute("id", "deep", ec);
        }
        // The returned node is the parent for the next round, which puts each span inside the last
        // one and not beside it.
        node = node->parserAddChild(child);
    }
    deepest = node;
    // The caller must hold on to the top, since deepest is a bare pointer into the chain.
    return top;
}

// Two chains of a million elements, their equality, a list's length and an id search down the
// chain; nothing may take stack per level.
void* compareDeepChains(void* documentPointer)
{
    Document* document = static_cast<Document*>(documentPointer);
    Node* deepest = nullptr;
    CountedPtr<Element> top = deepChain(document, deepest);
    Node* otherDeepest = nullptr;
    CountedPtr<Element> copy = deepChain(document, otherDeepest);
    bool equal = top->isEqualNode(copy.get());
    ExceptionCode ec = 0;
    // The change is made after the first comparison and at the very bottom, so the second one has
    // to go down the whole chain before it finds a difference.
    static_cast<Element*>(otherDeepest)->setAttribute("title", "differs", ec);
    bool unequal = !top->isEqualNode(copy.get());
    unsigned length = top->getElementsByTagName("*")->length();
    bool found = top->findElementById("deep") == deepest;
    // Null means success and the argument serves as the failure mark. Both chains are let go as
    // this function returns, so freeing them also happens on the small stack.
    return equal && unequal && length == unsigned(deepChainLength - 1) && found ? nullptr : documentPointer;
}

TEST_F(NodeQueriesTest, DeepChainsOnASmallStack)
{
    void* failed = nullptr;
    // The result of compareDeepChains lands in failed, so a value other than null says that at
    // least one of its four checks did not hold.
    runOnSmallStack(compareDeepChains, document.get(), &failed);
    EXPECT_EQ(failed, nullptr);
}

}  // namespace
