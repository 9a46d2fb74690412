// Hostile input: each case must end (ctest's time-out bounds it) without losing the parse.
#include <gtest/gtest.h>

#include "TokenizerTestFixture.h"
#include "dom/ParserOptions.h"
#include "os/heap.h"

using namespace tokenizertest;

namespace {

class HTMLTokenizerHostileTest : public TokenizerTest {};

TEST_F(HTMLTokenizerHostileTest, HugeAttributeValue)
{
    const size_t size = 64u << 20;
    TokenizerRun run;
    run.write("<a b='" + std::string(size, 'x') + "'>");
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 1u);
    EXPECT_EQ(run.sink().lines()[0].size(), std::string("S a b=\"\" @1").size() + size);
}

TEST_F(HTMLTokenizerHostileTest, MillionDistinctAttributes)
{
    std::string markup = "<a";
    for (int i = 0; i < 1000000; ++i)
        markup += " n" + std::to_string(i);
    markup += " n0=again>";
    TokenizerRun run;
    run.write(markup);
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 1u);
    const std::string& line = run.sink().lines()[0];
    EXPECT_EQ(line.rfind(" n999999=\"\" @1"), line.size() - std::string(" n999999=\"\" @1").size());
    EXPECT_EQ(line.find("again"), std::string::npos);
}

TEST_F(HTMLTokenizerHostileTest, MillionTags)
{
    std::string markup;
    for (int i = 0; i < 1000000; ++i)
        markup += "<b>";
    TokenizerRun run;
    run.write(markup);
    run.finish();
    EXPECT_EQ(run.sink().lines().size(), 1000000u);
}

TEST_F(HTMLTokenizerHostileTest, MegabyteTagName)
{
    TokenizerRun run;
    run.write("<" + std::string(1 << 20, 'n') + ">after");
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 2u);
    EXPECT_EQ(run.sink().lines()[0].compare(0, 1026, "S " + std::string(1024, 'n')), 0);
    EXPECT_EQ(run.sink().lines()[1], "T \"after\"");
}

TEST_F(HTMLTokenizerHostileTest, BufferGrowthFailingStopsParsing)
{
    TokenizerRun run;
    const String text = string(wide(std::string(4096, 't') + "<b>"));
    OS::setHeapFailure(0);
    run.tokenizer().write(SegmentedInput(text), true);
    OS::setHeapFailure(-1);
    EXPECT_TRUE(run.tokenizer().isStopped());
    run.write("<i>");
    run.finish();
    EXPECT_TRUE(run.sink().lines().empty());
}

std::string repeated(const std::string& text, size_t count)
{
    std::string out;
    out.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST_F(HTMLTokenizerHostileTest, UnterminatedCommentsFlushABoundedNumberOfTimes)
{
    TokenizerRun run;
    run.write(repeated("<!--", 100000));
    run.finish();
    // Sixteen re-writes re-open the comment; what is left is handed over as text.
    ASSERT_EQ(run.sink().lines().size(), 1u);
    EXPECT_EQ(run.sink().lines()[0], "T \"" + repeated("<!--", 100000 - 17) + "\"");
}

TEST_F(HTMLTokenizerHostileTest, UnterminatedServerBlocks)
{
    TokenizerRun run;
    run.write(repeated("<%", 100000));
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 1u);
    EXPECT_EQ(run.sink().lines()[0], "T \"" + repeated("<%", 100000) + "\"");
}

TEST_F(HTMLTokenizerHostileTest, ManyTagsInOneSegmentUnderLimits)
{
    ParserOptions::setParseMode(3);
    ParserOptions::setStartTagLimit(-1);
    TokenizerRun run;
    run.write(repeated("<b>", 100000));
    run.finish();
    ParserOptions::setParseMode(0);
    ParserOptions::setStartTagLimit(500);
    EXPECT_EQ(run.sink().lines().size(), 100000u);
    EXPECT_EQ(run.document().startTagCount(), 100000u);
}

TEST_F(HTMLTokenizerHostileTest, HugeScript)
{
    const size_t size = 64u << 20;
    TokenizerRun run;
    run.write("<script>" + std::string(size, 's') + "</script>");
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 3u);
    EXPECT_EQ(run.sink().lines()[1].size(), size + 4);
}

TEST_F(HTMLTokenizerHostileTest, QuoteAfterScriptStopperRunsToTheEnd)
{
    TokenizerRun run;
    run.write("<script>a</script x='" + std::string(1 << 20, 'q'));
    run.finish();
    EXPECT_EQ(joined(run.lines()), "S script @1\nline 0\n");
}

TEST_F(HTMLTokenizerHostileTest, ReferenceOfAMillionLetters)
{
    TokenizerRun run;
    run.write("&" + std::string(1000000, 'a') + ";");
    run.finish();
    ASSERT_EQ(run.sink().lines().size(), 1u);
    EXPECT_EQ(run.sink().lines()[0], "T \"&" + std::string(1000000, 'a') + ";\"");
}

}  // namespace
