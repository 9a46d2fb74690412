// A parse whose work is asked to stop: every reader of the tokenizer stops within a few thousand
// units of the first true answer, on every road a parse takes (the host's writes, a document's
// write, a fragment); while the answer is false the tree is the one an uninterrupted parse makes.
#include <gtest/gtest.h>

#include <string>

#include "TreeBuilderTestSupport.h"
#include "dom/DocumentFragment.h"
#include "dom/Text.h"
#include "html/HTMLElement.h"
#include "html/HTMLNames.h"
#include "html/parser/HTMLFragmentParsing.h"
#include "platform/WorkInterruption.h"

namespace {

using treetest::repeated;
using tokenizertest::wide;

int asks = 0;
int trueFromAsk = 0;  // 0: never true
bool countedAnswer()
{
    ++asks;
    return trueFromAsk && asks >= trueFromAsk;
}

struct Interruption : treetest::TreeBuilderTest {
    void SetUp() override
    {
        TreeBuilderTest::SetUp();
        asks = 0;
        trueFromAsk = 0;
        WorkInterruption::install(&countedAnswer);
    }
    void TearDown() override
    {
        WorkInterruption::install(nullptr);
        TreeBuilderTest::TearDown();
    }
};

// Far more units than any reader takes between two asks.
constexpr size_t kLong = 1 << 18;

// Each construct holds kLong units; "end" follows it (inside it for plaintext, which never ends).
struct Construct {
    const char* name;
    std::u16string markup;
};

std::vector<Construct> constructs()
{
    const std::u16string body(kLong, u'x');
    const std::u16string end = u"<i>end</i>";
    return {
        {"text", body + end},
        {"tags", repeated("<b></b>", kLong / 7) + end},
        {"references", repeated("&amp;", kLong / 5) + end},
        {"space in a tag", u"<b" + std::u16string(kLong, u' ') + u">" + end},
        {"quoted value", u"<b a=\"" + body + u"\">" + end},
        {"unquoted value", u"<b a=" + body + u">" + end},
        {"slashes before the close", u"<b " + std::u16string(kLong, u'/') + u">" + end},
        {"comment", u"<!--" + body + u"-->" + end},
        {"doctype", u"<!DOCTYPE " + body + u">" + end},
        {"processing instruction", u"<?" + body + u">" + end},
        {"server block", u"<%" + body + u"%>" + end},
        {"script", u"<script>" + body + u"</script>" + end},
        {"style", u"<style>" + body + u"</style>" + end},
        {"textarea", u"<textarea>" + body + u"</textarea>" + end},
        {"title", u"<title>" + body + u"</title>" + end},
        {"xmp", u"<xmp>" + body + u"</xmp>" + end},
        {"iframe", u"<iframe>" + body + u"</iframe>" + end},
        {"comment in style", u"<style><!--" + body + u"--></style>" + end},
        {"plaintext", u"<plaintext>" + body + end},
    };
}

// Whether a child of root holds `word` (a document's children hold its text: the tests build no
// html element around them).
bool holds(const Node* root, const char* word)
{
    for (const Node* child = root->firstChild(); child; child = child->nextSibling()) {
        if (child->textContent().find(String(word)) >= 0)
            return true;
    }
    return false;
}

bool endReached(const Node* root)
{
    return holds(root, "end");
}

CountedPtr<HTMLDocument> parsed(const std::u16string& markup)
{
    return treetest::parseDocument(markup, treetest::ParseSettings());
}

TEST_F(Interruption, EveryReaderStopsSoonAfterTheFirstTrueAnswer)
{
    for (const Construct& c : constructs()) {
        SCOPED_TRACE(c.name);
        asks = 0;
        trueFromAsk = 2;
        CountedPtr<HTMLDocument> document = parsed(c.markup);
        EXPECT_FALSE(endReached(document.get()));
        EXPECT_LT(asks, 10);  // some sixty if the reader had gone on
    }
}

TEST_F(Interruption, FalseAnswersLeaveTheTreeAsAnUninterruptedParseMakesIt)
{
    for (const Construct& c : constructs()) {
        SCOPED_TRACE(c.name);
        WorkInterruption::install(nullptr);
        const std::string uninterrupted = treetest::treeOf(parsed(c.markup).get());
        WorkInterruption::install(&countedAnswer);
        asks = 0;
        trueFromAsk = 0;
        CountedPtr<HTMLDocument> document = parsed(c.markup);
        EXPECT_TRUE(endReached(document.get()));
        EXPECT_EQ(treetest::treeOf(document.get()), uninterrupted);
        EXPECT_GT(asks, 10);
    }
}

// The fragment of innerHTML and a document's write, which a script starts, stop the same way (an
// element whose innerHTML parse stopped keeps its children); a later write, asked anew, is parsed
// whole.
TEST_F(Interruption, FragmentsAndDocumentWritesStop)
{
    const std::u16string markup = repeated("<b></b>", kLong / 7) + u"<i>end</i>";
    CountedPtr<HTMLDocument> document = parsed(u"<body></body>");
    CountedPtr<DocumentFragment> fragment = DocumentFragment::create(document.get());
    trueFromAsk = 2;
    parseHTMLDocumentFragment(tokenizertest::string(markup), fragment.get());
    EXPECT_FALSE(endReached(fragment.get()));
    EXPECT_GT(fragment->childNodeCount(), 0u);

    // innerHTML leaves its element as it was.
    CountedPtr<Element> div = document->createElement(HTMLNames::divTag(), false);
    ExceptionCode code = 0;
    div->appendChild(document->createTextNode(String("before")), code);
    asks = 0;
    static_cast<HTMLElement*>(div.get())->setInnerHTML(tokenizertest::string(markup), code);
    EXPECT_EQ(div->childNodeCount(), 1u);
    EXPECT_TRUE(holds(div.get(), "before"));

    asks = 0;
    document->write(tokenizertest::string(markup));
    EXPECT_FALSE(endReached(document.get()));
    trueFromAsk = 0;
    document->write(String("<u>later</u>"));
    EXPECT_TRUE(holds(document.get(), "later"));
}

}  // namespace
