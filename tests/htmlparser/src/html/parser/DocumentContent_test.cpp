// The document's open, write, writeln and close, its location string and its lists of clicked
// anchors and submitted forms.
#include <functional>

#include "TreeBuilderTestSupport.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLFormElement.h"

namespace treetest {
namespace {

class DocumentContent : public TreeBuilderTest {};

// The document opened, |markup| written into the main tokenizer, and the input ended or not.
CountedPtr<HTMLDocument> openWith(const char* markup, bool finished)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->open();
    document->tokenizer()->write(SegmentedInput(String(markup)), true);
    // Without finish the parse stays pending: the main tokenizer remains, and a close leaves the
    // tree as it is. Tests that need a close to take effect pass true.
    if (finished)
        document->tokenizer()->finish(false);
    return document;
}

TEST_F(DocumentContent, WritelnOfNothingWritesALineFeed)
{
    // The varied step falls between "x" and "y" inside an open b element, so whatever it writes
    // ends up in the text of the tree that is compared.
    auto writeAround = [](const std::function<void(HTMLDocument*)>& between) {
        CountedPtr<HTMLDocument> document = openWith("", false);
        document->write(String("<b>x"));
        between(document.get());
        document->write(String("y</b>"));
        return treeOf(document.get());
    };
    const std::string lined = writeAround([](HTMLDocument* document) { document->writeln(String("")); });
    EXPECT_EQ(lined, writeAround([](HTMLDocument* document) { document->write(String("\n")); }));
    // Guards the equality above: if both line feeds were dropped, the first two trees would still
    // match, but they would also match this one.
    EXPECT_NE(lined, writeAround([](HTMLDocument* document) { document->write(String("")); }));
}

TEST_F(DocumentContent, WriteGoesToTheWriteTokenizerAndBuildsIntoTheDocument)
{
    CountedPtr<HTMLDocument> document = openWith("<div>", false);
    // Kept to show that a document write neither replaces nor drops the main tokenizer, which
    // still has the div open.
    Tokenizer* main = document->tokenizer();
    document->write(String("<i>w</i>"));
    EXPECT_EQ(document->tokenizer(), main);
    // The write tokenizer's own tree builder starts at the document.
    EXPECT_EQ(treeOf(document.get()), "| <div>\n| <i>\n|   \"w\"\n");
}

TEST_F(DocumentContent, CloseWaitsForTheEndOfTheParse)
{
    CountedPtr<HTMLDocument> document = openWith("<html><p>a", false);
    const std::string before = treeOf(document.get());
    // The markup lacks a head and a body, so an early close that took effect would show in the
    // tree.
    document->close();
    EXPECT_EQ(treeOf(document.get()), before);
    EXPECT_NE(document->tokenizer(), nullptr);
}

TEST_F(DocumentContent, CloseAfterTheParseAddsHeadAndBody)
{
    struct Case {
        const char* markup;
        const char* tree;
    };
    // Just the missing elements are added. A new head or body goes after content already under
    // html, so the first row has both behind the p and the second has its body there, but a head
    // still comes before an existing body. With no html element at all, one is made after the
    // comment.
    const Case cases[] = {
        { "<html><p>a", "| <html>\n|   <p>\n|     \"a\"\n|   <head>\n|   <body>\n" },
        { "<html><head></head><p>a", "| <html>\n|   <head>\n|   <p>\n|     \"a\"\n|   <body>\n" },
        { "<html><body>b", "| <html>\n|   <head>\n|   <body>\n|     \"b\"\n" },
        { "<!-- c -->", "| <!--  c  -->\n| <html>\n|   <head>\n|   <body>\n" },
    };
    for (const Case& c : cases) {
        CountedPtr<HTMLDocument> document = openWith(c.markup, true);
        // This is the precondition of the close below: the input has ended, so close completes the
        // tree and lets go of the tokenizer.
        EXPECT_FALSE(document->parsing());
        document->close();
        EXPECT_EQ(document->tokenizer(), nullptr) << c.markup;
        EXPECT_EQ(treeOf(document.get()), c.tree) << c.markup;
    }
}

TEST_F(DocumentContent, WriteAfterCloseEmptiesTheDocument)
{
    CountedPtr<HTMLDocument> document = openWith("<p>a</p>", true);
    document->close();
    // With the tokenizer gone, the write opens the document anew: the old p and the html, head and
    // body of the close are all discarded, and parsing stays true because nothing ends this new
    // input.
    document->write(String("<i>b</i>"));
    EXPECT_NE(document->tokenizer(), nullptr);
    EXPECT_TRUE(document->parsing());
    EXPECT_EQ(treeOf(document.get()), "| <i>\n|   \"b\"\n");
}

TEST_F(DocumentContent, LocationStrings)
{
    struct Case {
        const char* url;
        std::u16string location;
    };
    // A document with no URL set answers "/", and a host without a path gains a slash. Path, query
    // and fragment come through unchanged.
    const Case cases[] = {
        { nullptr, u"/" },
        { "http://host.example", u"http://host.example/" },
        { "http://host.example/a/b?q=1#f", u"http://host.example/a/b?q=1#f" },
        { "file:///tmp/x.html", u"file:///tmp/x.html" },
    };
    for (const Case& c : cases) {
        CountedPtr<HTMLDocument> document = HTMLDocument::create();
        if (c.url)
            document->setLocationURL(ParsedURL(String(c.url)));
        EXPECT_EQ(document->locationAsStdWString(), c.location) << (c.url ? c.url : "(never set)");
    }
}

TEST_F(DocumentContent, ClickedAnchorsAndSubmittedFormsInDocumentOrder)
{
    CountedPtr<HTMLDocument> document =
        parseDocument(u"<a id=1></a><form id=f1></form><a id=2></a><a id=3></a><form id=f2></form>", {});
    // The single null entry is a sentinel: a size still at 1 shows that nothing was collected and
    // that the collectors do not empty the caller's vector. That is why the vector is cleared by
    // hand before each later call.
    std::vector<Element*> found = { nullptr };
    document->collectClickedAnchors(found);
    document->collectSubmittedForms(found);
    EXPECT_EQ(found.size(), 1u);
    CountedPtr<HTMLCollection> anchors = document->anchors();
    std::vector<Element*> all;
    CountedPtr<HTMLCollection> elements = document->all();
    for (Element* element = elements->firstItem(); element; element = elements->advance())
        all.push_back(element);
    // a1 form1 a2 a3 form2 after the html element the end of input adds
    auto* a3 = static_cast<HTMLAnchorElement*>(all.at(3));
    // The casts rely on the order of the markup: index 0 is a1, 1 is f1, 2 is a2, 3 is a3 and 4 is
    // f2. Changing the markup means changing these indexes.
    auto* a1 = static_cast<HTMLAnchorElement*>(all.at(0));
    // Clicked in reverse, so the expected a1, a3 can come from document order but not from the
    // order of clicks.
    a3->setClicked();
    a1->setClicked();
    static_cast<HTMLFormElement*>(all.at(4))->setSubmitted();
    found.clear();
    document->collectClickedAnchors(found);
    EXPECT_EQ(found, std::vector<Element*>({ a1, a3 }));
    found.clear();
    document->collectSubmittedForms(found);
    EXPECT_EQ(found, std::vector<Element*>({ all.at(4) }));
}

}  // namespace
}  // namespace treetest
