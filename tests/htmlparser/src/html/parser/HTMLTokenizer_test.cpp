/*
 * Feeds markup to the tokenizer and compares what it hands to its sink, printed as text, with the
 * expected lines: S for a start tag, E for an end tag, T for text, C for a comment, and the count
 * of line breaks at the end. The table tests go through expectTokens, which repeats each case at
 * several write sizes, because where a write ends must not change the tokens. Tests that depend on
 * the order of writes or on the sink's reactions drive a TokenizerRun themselves: set up the sink,
 * write, finish, then read the lines.
 */
#include <gtest/gtest.h>

#include "TokenizerTestFixture.h"

using namespace tokenizertest;

namespace {

// Sizes 1 and 2 cut inside names, references and line break pairs; 0 stands for one single write.
const size_t chunkSizes[] = { 1, 2, 7, 0 };

struct MarkupCase {
    const char* markup;
    // After "@" comes a source offset counted from zero: in "x<p>" the name p is at 2, hence "S p
    // @2".
    const char* expected;  // the lines, each ending in "\n", the line number last
    bool splitSensitive = false;  // checked in one write only
};

void expectTokens(const MarkupCase& c, bool quirks = true)
{
    for (size_t chunk : chunkSizes) {
        // Only size 0 is left for such a case, so its expected text says nothing about split
        // input.
        if (c.splitSensitive && chunk)
            continue;
        EXPECT_EQ(joined(tokenize(c.markup, chunk, quirks)), c.expected)
            << "markup: " << c.markup << " chunk " << chunk;
    }
}

class HTMLTokenizerTest : public TokenizerTest {};

TEST_F(HTMLTokenizerTest, TagsAndAttributes)
{
    // A slash right after the name moves the reported offset on by one, so "<br/>" gives 2 where
    // "<p>" would give 1. A "<" inside a tag ends it and opens the next: "<a b<c>" gives a, then c
    // at 5.
    const MarkupCase cases[] = {
        { "<DIV Class=A>", "S div class=\"A\" @1\nline 0\n" },
        { "<a href='x' href='y'>", "S a href=\"x\" @1\nline 0\n" },
        { "<input checked>", "S input checked=\"\" @1\nline 0\n" },
        { "<input checked/>", "S input checked=\"\" slash-before-close @1\nline 0\n", true },
        { "<br/></br/>", "S br @2\nE br @8\nline 0\n" },
        { "<img src=a/b>", "S img src=\"a/b\" @1\nline 0\n" },
        { "<p / id=x>", "S p self-closing @1\nline 0\n" },
        { "<a title='x\n\r'>", "S a title=\"x\" @1\nline 1\n" },
        { "<a ='x'>", "S a x=\"x\" @1\nline 0\n" },
        { "<a ='x>", "S a x=\"x\" @1\nline 0\n" },
        { "<a ='x/y'>", "S a @1\nline 0\n" },
        { "<img src='a>b'>", "S img src=\"a>b\" @1\nline 0\n" },
        { "<a b=\"it's\" c='say \"hi\"'>", "S a b=\"it's\" c=\"say \\\"hi\\\"\" @1\nline 0\n" },
        { "<a\tb\nc>", "S a b=\"\" c=\"\" @1\nline 1\n" },
        { "<a b = c>", "S a b=\"c\" @1\nline 0\n" },
        { "<a b<c>", "S a b=\"\" @1\nS c @5\nline 0\n" },
        { "</>", "E  @2\nline 0\n" },
        { "</p x=1>", "E p x=\"1\" @2\nline 0\n" },
        { "<!foo bar=1>text<b>", "T \"text\" bar=\"1\"\nS b @17\nline 0\n" },
        { "<!foo bar=1><b>", "S b @13\nline 0\n" },
        { "<script src='x'/>", "S script src=\"x\" self-closing @1\nE script\nline 0\n" },
        { "<script src=x/>", "S script src=\"x/\" @1\nline 0\n" },
        { "<script/>", "S script @2\nline 0\n" },
        { "<script a/>", "S script a=\"\" self-closing slash-before-close @1\nE script\nline 0\n", true },
        { "<a b=&amp;>", "S a b=\"&\" @1\nline 0\n" },
        { "<a\x01\xC3\xA9>", "S a\\u0001\\u00E9 @1\nline 0\n" },
    };
    for (const MarkupCase& c : cases)
        expectTokens(c);
}

TEST_F(HTMLTokenizerTest, TextAndLineBreaks)
{
    const MarkupCase cases[] = {
        { "< p>", "T \"< p>\"\nline 0\n" },
        { "<3", "T \"<3\"\nline 0\n" },
        { "a<", "T \"a\"\nline 0\n" },
        { "a\r\nb", "T \"a\\nb\"\nline 1\n" },
        { "a\rb", "T \"a\\nb\"\nline 1\n" },
        { "a\n\nb", "T \"a\\n\\nb\"\nline 2\n" },
        { "<pre>\nx</pre>", "S pre @1\nT \"x\"\nE pre @9\nline 0\n" },
        { "<pre>\r\nx", "S pre @1\nT \"x\"\nline 0\n" },
        { "<listing>\n\nx", "S listing @1\nT \"\\nx\"\nline 1\n" },
        { "<pre>x\ny", "S pre @1\nT \"x\\ny\"\nline 1\n" },
        { "x<p>y</p>z", "T \"x\"\nS p @2\nT \"y\"\nE p @7\nT \"z\"\nline 0\n" },
        { "&amp;", "T \"&\"\nline 0\n" },
    };
    for (const MarkupCase& c : cases)
        expectTokens(c);
}

TEST_F(HTMLTokenizerTest, NulUnitsLeaveText)
{
    // The explicit length 7 keeps the zero units, which would end a plain C string. They vanish
    // from text but still count as source, which puts p at 4.
    EXPECT_EQ(joined(tokenize(std::string("a\0b<p\0>", 7))), "T \"ab\"\nS p\\u0000 @4\nline 0\n");
}

TEST_F(HTMLTokenizerTest, EmptyCommentOnlyInQuirksMode)
{
    expectTokens({ "<!-->x-->y", "T \"x-->y\"\nline 0\n", true }, true);
    // In strict mode the comment begins after "<!--" and runs to the next "-->", so its text is
    // ">x".
    expectTokens({ "<!-->x-->y", "C \">x\"\nC \"\"\nT \"y\"\nline 0\n" }, false);
}

TEST_F(HTMLTokenizerTest, SourcePositionsCountEarlierHostWrites)
{
    TokenizerRun run;
    run.write(std::string(50, 'x'));
    run.write("<div>");
    run.finish();
    EXPECT_EQ(joined(run.lines()), "T \"" + std::string(50, 'x') + "\"\nS div @51\nline 0\n");
}

TEST_F(HTMLTokenizerTest, LongNamesAreCutAt1024Units)
{
    // Six units more than a name can hold; they come out as an attribute name with an empty value.
    const std::string name(1030, 'a');
    const std::string expected = "S " + name.substr(0, 1024) + " " + name.substr(1024) + "=\"\" @1\nline 0\n";
    // The cut comes after 1025 source units, the "<" and 1024 of the name. That is inside a write
    // for sizes 2 and 7, but at the end of one for size 1, which is checked apart.
    for (size_t chunk : { 2, 7, 0 })
        EXPECT_EQ(joined(tokenize("<" + name + ">", chunk)), expected) << chunk;
    // Cut where a write ends, the name has no position.
    const std::string cut = "S " + name.substr(0, 1024) + " " + name.substr(1024) + "=\"\"\nline 0\n";
    EXPECT_EQ(joined(tokenize("<" + name + ">", 1)), cut);
}

TEST_F(HTMLTokenizerTest, RefusedPlaintextDoesNotSwallowThePage)
{
    TokenizerRun run;
    // Must precede the write: the refusal is what keeps "<b>" a tag instead of plain text.
    run.sink().refuse("plaintext");
    run.write("<plaintext><b>");
    run.finish();
    EXPECT_EQ(joined(run.lines()), "S plaintext @1\nS b @12\nline 0\n");
}

TEST_F(HTMLTokenizerTest, NothingAfterFinish)
{
    TokenizerRun run;
    run.write("a");
    run.finish();
    run.write("<b>");
    run.finish();
    EXPECT_TRUE(run.sink().finished());
    EXPECT_EQ(joined(run.lines()), "T \"a\"\nline 0\n");
}

TEST_F(HTMLTokenizerTest, StopParsingFromTheSink)
{
    TokenizerRun run;
    run.sink().addAction({ 0, RecordingTokenSink::ActionKind::Stop, u"" });
    run.write("<a>\n<b>\ntext<c>");
    // Its line break is not counted: the expected 2 comes from the first write alone.
    run.write("<d>\n");
    run.finish();
    // The rest of the write is still read (two lines counted); nothing more is handed over.
    EXPECT_EQ(joined(run.lines()), "S a @1\nline 2\n");
}

TEST_F(HTMLTokenizerTest, NestedWritesFromTheSink)
{
    using Kind = RecordingTokenSink::ActionKind;
    {
        // Written in two calls, the tag is complete after the second (no position: script
        // text is not counted).
        TokenizerRun run;
        // The unfinished "<b" has to survive until the second script write supplies the rest.
        run.sink().addAction({ 0, Kind::WriteFromScript, u"<b" });
        run.sink().addAction({ 0, Kind::WriteFromScript, u" id=1>" });
        run.write("<a>x");
        run.finish();
        EXPECT_EQ(joined(run.lines()), "S a @1\nT \"x\"\nS b id=\"1\"\nline 0\n");
    }
    {
        // The inner write stops inside a tag; the outer write ends in its own state and the
        // unfinished tag is lost.
        TokenizerRun run;
        run.sink().addAction({ 0, Kind::Write, u"<b id=" });
        run.write("<a>x<c>");
        run.finish();
        EXPECT_EQ(joined(run.lines()), "S a @1\nT \"x\"\nS c @5\nT \"\"\nline 0\n");
    }
}

}  // namespace
