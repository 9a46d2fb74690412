/*
 * Checks how a script element gathers text from its children, how setText rearranges those
 * children and how attributes show through the accessors. Elements come from script, which makes
 * them as not created by the parser. Children are added either with parserAddChild or with append,
 * which goes through appendChild and checks the error code. The executed state is tested purely as
 * a flag that the test sets itself.
 */
#include "HTMLTestSupport.h"

#include <vector>

#include "dom/Comment.h"
#include "html/HTMLScriptElement.h"

namespace {

using namespace htmltest;

class HTMLScriptElementTest : public HTMLTest {
protected:
    CountedPtr<HTMLScriptElement> script()
    {
        // The cast relies on the document's factory making an HTMLScriptElement for this tag.
        CountedPtr<HTMLElement> made = make("script");
        return static_cast<HTMLScriptElement*>(made.get());
    }
    void append(Node* parent, CountedPtr<Node> child)
    {
        ExceptionCode ec = 0;
        parent->appendChild(child, ec);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(ec, 0);
    }
};

TEST_F(HTMLScriptElementTest, TextsOverChildShapes)
{
    enum Kind { TextKind, CDATAKind, CommentKind };
    struct Case {
        std::vector<std::pair<Kind, const char*>> children;
        const char* text;
        const char* untrimmed;
    };
    // Text and CDATA children are joined in order and comments are skipped. text() drops
    // whitespace at the ends, untrimmedText() keeps it: " a" and "b " give "ab" and " ab ".
    // Content of nothing but whitespace, as in "\n\t", is empty for both.
    const Case cases[] = {
        {{}, "", ""},
        {{{TextKind, "a"}, {TextKind, "b"}}, "ab", "ab"},
        {{{TextKind, "a"}, {CommentKind, "c"}, {TextKind, "b"}}, "ab", "ab"},
        {{{TextKind, "\n\t"}}, "", ""},
        {{{TextKind, "  x = 1;\n"}}, "x = 1;", "  x = 1;\n"},
        {{{TextKind, " a"}, {CDATAKind, "b "}}, "ab", " ab "},
        {{{CommentKind, "only"}}, "", ""},
    };
    for (const Case& c : cases) {
        CountedPtr<HTMLScriptElement> element = script();
        for (const auto& child : c.children) {
            CountedPtr<Node> node;
            if (child.first == TextKind)
                node = text(child.second);
            else if (child.first == CDATAKind)
                node = CDATASection::create(document.get(), child.second);
            else
                node = document->createComment(child.second);
            element->parserAddChild(node);
        }
        // The utf8 helper turns a null String into "(null)", so the rows expecting "" also require
        // a non-null result.
        EXPECT_EQ(utf8(element->text()), c.text);
        EXPECT_EQ(utf8(element->untrimmedText()), c.untrimmed);
    }
}

TEST_F(HTMLScriptElementTest, ContentOfOneTextChildIsItsDataItself)
{
    CountedPtr<HTMLScriptElement> element = script();
    CountedPtr<Text> only = text("alert(1)");
    element->parserAddChild(only);
    // Compares the string implementations by address: with a single text child the content must
    // share the node's data, not merely equal it.
    EXPECT_EQ(element->scriptContent().impl(), only->data().impl());
}

TEST_F(HTMLScriptElementTest, SetTextKeepsASingleTextNodeAndReplacesOtherChildren)
{
    CountedPtr<HTMLScriptElement> none = script();
    none->setText("v");
    ASSERT_TRUE(none->firstChild());
    EXPECT_EQ(none->childNodeCount(), 1u);
    EXPECT_EQ(utf8(none->text()), "v");

    CountedPtr<HTMLScriptElement> one = script();
    CountedPtr<Text> kept = text("old");
    append(one.get(), kept);
    one->setText("new");
    // A lone text node is reused: the same node stays in place and only its data changes, so
    // references to it remain meaningful.
    EXPECT_EQ(one->firstChild(), kept.get());
    EXPECT_EQ(one->childNodeCount(), 1u);
    EXPECT_EQ(utf8(kept->data()), "new");

    CountedPtr<HTMLScriptElement> two = script();
    CountedPtr<Text> first = text("a");
    append(two.get(), first);
    append(two.get(), text("b"));
    two->setText("c");
    EXPECT_EQ(two->childNodeCount(), 1u);
    // The test still holds the first node, so its address cannot be reused by the new one and the
    // comparison is meaningful.
    EXPECT_NE(two->firstChild(), first.get());
    EXPECT_FALSE(first->parentNode());
    EXPECT_EQ(utf8(two->text()), "c");
}

TEST_F(HTMLScriptElementTest, ScriptAssignedTextSurvivesChildChanges)
{
    CountedPtr<HTMLScriptElement> element = script();
    EXPECT_TRUE(element->scriptTextSetByScript().isNull());
    element->setText("x");
    EXPECT_TRUE(element->scriptTextSetByScript().isNull());
    // Only this call fills the kept text; setText before it left the value null. The later "y" and
    // "z" change text() to "yz" while "x" stays.
    element->keepScriptText("x");
    element->setText("y");
    append(element.get(), text("z"));
    EXPECT_EQ(utf8(element->scriptTextSetByScript()), "x");
    EXPECT_EQ(utf8(element->text()), "yz");
}

TEST_F(HTMLScriptElementTest, ReflectedAttributes)
{
    CountedPtr<HTMLScriptElement> element = script();
    EXPECT_FALSE(element->defer());
    // Clearing a flag that is not set must not create an attribute.
    element->setDefer(false);
    EXPECT_FALSE(element->hasAttributes());
    // Presence alone counts: an empty value already reads as true, and setDefer(true) below writes
    // that same empty value.
    setAttribute(element.get(), HTMLNames::deferAttr(), "");
    EXPECT_TRUE(element->defer());
    element->setDefer(false);
    EXPECT_FALSE(element->defer());
    element->setDefer(true);
    EXPECT_EQ(utf8(element->getAttributeQName(HTMLNames::deferAttr())), "");

    EXPECT_TRUE(element->charset().isNull());
    element->setCharset("  utf-8 \t");
    EXPECT_EQ(utf8(element->charset()), "  utf-8 \t");
    // charset() returns the attribute as written, while scriptCharset() strips the surrounding
    // whitespace.
    EXPECT_EQ(utf8(element->scriptCharset()), "utf-8");
    element->setType("text/javascript");
    EXPECT_EQ(utf8(element->type()), "text/javascript");
    // A null String removes the attribute, so the type reads back as null and not as empty.
    element->setType(String());
    EXPECT_TRUE(element->type().isNull());
}

TEST_F(HTMLScriptElementTest, SrcIsCompletedAgainstTheBaseURL)
{
    CountedPtr<HTMLScriptElement> element = script();
    EXPECT_TRUE(element->src().string().isNull());
    document->setURL(ParsedURL("http://example.com/dir/page.html"));
    element->setSrc("lib/a.js");
    // The last path segment, page.html, is dropped before lib/a.js is added.
    EXPECT_EQ(utf8(element->src().string()), "http://example.com/dir/lib/a.js");
}

TEST_F(HTMLScriptElementTest, CreatedByParserFlagAndExecutedFlag)
{
    // Created directly because script() passes false for the parser argument; the flags of both
    // kinds are compared below.
    CountedPtr<Element> parsed = document->createElement(domtest::htmlName("script"), true);
    HTMLScriptElement* element = static_cast<HTMLScriptElement*>(parsed.get());
    EXPECT_EQ(element->scriptData().flags(), ScriptElementData::createdByParserFlag);
    EXPECT_EQ(script()->scriptData().flags(), 0u);
    EXPECT_FALSE(element->isExecuted());
    element->setExecuted(true);
    EXPECT_TRUE(element->isExecuted());
}

TEST_F(HTMLScriptElementTest, ContentCheckTakesTextNodesOnly)
{
    CountedPtr<HTMLScriptElement> element = script();
    EXPECT_TRUE(element->checkContentModel(text("t").get()));
    // CDATA sections pass the check as text does, in line with text() collecting them.
    EXPECT_TRUE(element->checkContentModel(CDATASection::create(document.get(), "c").get()));
    EXPECT_FALSE(element->checkContentModel(make("b").get()));
    EXPECT_FALSE(element->childAllowed(make("b").get()));
    EXPECT_EQ(element->endTagRequirement(), HTMLElement::EndTagRequired);
    EXPECT_EQ(element->tagPriority(), 1);
}

}  // namespace
