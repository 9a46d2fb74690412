// Raw text, comments, declarations, character references and the filtered modes, each row in one
// write and in writes of one unit.
#include <set>

#include "TokenizerTestFixture.h"
#include "dom/HostLog.h"
#include "dom/ParserOptions.h"
#include "html/parser/HTMLEntityTable.h"
#include "os/heap.h"

using namespace tokenizertest;

namespace {

struct Row {
    const char* markup;
    const char* expected;
};

std::set<std::u16string> keptNames;

bool inKeptNames(const char16_t* units, size_t length)
{
    return keptNames.count(std::u16string(units, length));
}

class ReadersTest : public TokenizerTest {
protected:
    void TearDown() override
    {
        ParserOptions::setParseMode(0);
        ParserOptions::setStartTagLimit(500);
        ParserOptions::setIframeStartTagLimit(500);
        ParserOptions::setNameTest(nullptr);
        keptNames.clear();
        TokenizerTest::TearDown();
    }
    void keep(std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names)
            keptNames.insert(name);
        ParserOptions::setNameTest(inKeptNames);
    }
    void expectRows(std::initializer_list<Row> rows, bool quirks = true)
    {
        for (const Row& row : rows)
            for (size_t chunk : { 1, 0 })
                EXPECT_EQ(joined(tokenize(row.markup, chunk, quirks)), row.expected)
                    << "markup: " << row.markup << " chunk " << chunk;
    }
};

TEST_F(ReadersTest, RawText)
{
    expectRows({
        { "<script>a</SCRIPT \t>b", "S script @1\nT \"a\"\nE script\nT \"b\"\nline 0\n" },
        { "<script>if (a</script) x</script>", "S script @1\nT \"if (a</script) x\"\nE script\nline 0\n" },
        { "<script>a</script x='>'>b", "S script @1\nT \"a\"\nE script\nT \"b\"\nline 0\n" },
        { "<script>'</script>", "S script @1\nT \"'\"\nE script\nline 0\n" },
        { "<script>a\\</script>b", "S script @1\nT \"a\\\\\"\nE script\nT \"b\"\nline 0\n" },
        { "<style><!-- </style> --></style>", "S style @1\nT \"<!-- </style> -->\"\nE style\nline 0\n" },
        { "<script><!-- </script>", "S script @1\nT \"<!-- \"\nE script\nline 0\n" },
        { "<xmp><!-- </xmp> --></xmp>", "S xmp @1\nT \"<!-- \"\nE xmp\nT \" -->\"\nE xmp @22\nline 0\n" },
        { "<textarea>a&amp;b</textarea>", "S textarea @1\nT \"a&b\"\nE textarea\nline 0\n" },
        { "<xmp>a&amp;b</xmp>", "S xmp @1\nT \"a&amp;b\"\nE xmp\nline 0\n" },
        { "<textarea>&lt;/textarea&gt;x</textarea>", "S textarea @1\nT \"</textarea>x\"\nE textarea\nline 0\n" },
        { "<textarea>a\r\nb</textarea>", "S textarea @1\nT \"a\\r\\nb\"\nE textarea\nline 1\n" },
        { "<script>never closed", "S script @1\nline 0\n" },
    });
}

TEST_F(ReadersTest, TitleEndTagInTheSameWrite)
{
    EXPECT_EQ(joined(tokenize("<title>&lt;/title&gt;x</title>")),
              "S title @1\nT \"</title>x\"\nE title\nline 0\n");
    // Without its end tag in the write, the title's text is read again as markup.
    EXPECT_EQ(joined(tokenize("<title>a<b>")), "S title @1\nT \"a\"\nS b @9\nline 0\n");
}

TEST_F(ReadersTest, UnclosedTitlesOfOneWrite)
{
    // Each title's search for its end tag reads on from where an earlier one found none, and
    // may stop there when its reader's state matches: in the second row the first title sees its
    // end tag's quote open to the end while the second finds its end tag; in the third the second
    // title starts inside the first one's comment; in the fourth a decoded end tag is text.
    const std::string x(150, 'x');
    const std::string X = "\"" + x + "\"";
    const std::pair<std::string, std::string> rows[] = {
        { "<title>" + x + "<title>" + x + "<title>" + x,
          "S title @1\nT " + X + "\nS title @158\nT " + X + "\nS title @315\nT " + X + "\nline 0\n" },
        { "<title>" + x + "</title \"" + x + "<title>" + x + "</title>" + x,
          "S title @1\nT " + X + "\nE title " + x + "=\"\" @159\nS title @317\nT " + X + "\nE title\nT " + X
              + "\nline 0\n" },
        { "<title>" + x + "<!--" + x + "<title>" + x + "-->" + x + "<title>" + x,
          "S title @1\nT " + X + "\nC \"" + x + "<title>" + x + "\"\nC \"\"\nT " + X + "\nS title @622\nT " + X
              + "\nline 0\n" },
        { "<title>&amp;" + x + "<title>&lt;/title>" + x + "<title>&amp;" + x,
          "S title @1\nT \"&" + x + "\"\nS title @163\nT \"</title>" + x + "\"\nS title @331\nT \"&" + x
              + "\"\nline 0\n" },
    };
    for (const auto& [markup, expected] : rows)
        EXPECT_EQ(joined(tokenize(markup)), expected) << markup;
}

TEST_F(ReadersTest, NothingOfAnUnclosedTitleCarriesIntoTheNextWrite)
{
    // The title's search decoded a reference late in its text before the write ran out; the
    // script of the next write still ends at its end tag.
    TokenizerRun run;
    run.write("<title>" + std::string(100, 'y') + "&amp;&am");
    run.write("<script>x</script>after");
    run.finish();
    EXPECT_EQ(joined(run.lines()), "S title @1\nT \"" + std::string(100, 'y')
                                       + "&&am\"\nS script @116\nT \"x\"\nE script\nT \"after\"\nline 0\n");
}

TEST_F(ReadersTest, CommentsAndDeclarations)
{
    expectRows({
        { "<!-- a -->b", "C \" a \"\nC \"\"\nT \"b\"\nline 0\n" },
        { "<!-- a --!> b", "C \" a \"\nC \"\"\nT \" b\"\nline 0\n" },
        { "<!---->", "C \"\"\nC \"\"\nline 0\n" },
        { "<!-- x > y --> z", "C \" x > y \"\nC \"\"\nT \" z\"\nline 0\n" },
        { "a<!-- open > b <!-- c > d", "T \"a\"\nT \" b \"\nC \" c \"\nC \"\"\nT \" d\"\nline 0\n" },
        { "<!DOCTYPE html>", "D \"html\" \"\" \"\"\nline 0\n" },
        { "<!DOCTYPE html PUBLIC 'x'>", "D \"html\" \"x\" \"\"\nline 0\n" },
        { "<!DOCTYPE html SYSTEM 'y'>", "D \"html\" \"\" \"y\"\nline 0\n" },
        { "<!doctype html public \"x\" 'y'>", "D \"html\" \"x\" \"y\"\nline 0\n" },
        { "<!DOCTYPE html PUBLIC>x", "T \"x\"\nline 0\n" },
        { "<!DOCTYPE html SYSTEM 'y' z>x", "T \"x\"\nline 0\n" },
        { "<!DOCTYPE>x", "T \"x\"\nline 0\n" },
        { "<?xml version='1.0'?>\nx", "T \"x\"\nline 0\n" },
        { "<% x %>a<%>b", "T \"ab\"\nline 0\n" },
        { "a<% x > b", "T \"a<% x > b\"\nline 0\n" },
    });
}

TEST_F(ReadersTest, ProcessingInstructionEndIsPerWrite)
{
    // "?>" ends the instruction even inside quotes, but only when both are in one write.
    EXPECT_EQ(joined(tokenize("<?a \"?>\" ?>b")), "T \"\\\" ?>b\"\nline 0\n");
    EXPECT_EQ(joined(tokenize("<?a \"?>\" ?>b", 1)), "T \"b\"\nline 0\n");
}

TEST_F(ReadersTest, CharacterReferences)
{
    expectRows({
        { "a&amp;b a&ampb ", "T \"a&b a&ampb \"\nline 0\n" },
        { "&#65;&#x41;&#X41 ", "T \"AAA \"\nline 0\n" },
        { "&#0;&#;&#x;", "T \"&#0;&#;&#x;\"\nline 0\n" },
        { "&#128;&#129;&#x1F600;", "T \"\\u20AC\\u0081\\uD83D\\uDE00\"\nline 0\n" },
        { "&#x110000;&#123456789;", "T \"&#x110000;&#123456789;\"\nline 0\n" },
        { "&#xFFFFFFFF;&#x80000000;&#99999999999;", "T \"&#xFFFFFFFF;&#x80000000;&#99999999999;\"\nline 0\n" },
        { "&#xD800;", "T \"\\uD800\"\nline 0\n" },
        { "&euro &lang;&rang;&LT;&Lt;", "T \"\\u20AC \\u3008\\u3009<&Lt;\"\nline 0\n" },
        { "&lt;b&gt;", "T \"<b>\"\nline 0\n" },
        { "<a b='&euro' c='&euro;' d=&amp e=&lt;>", "S a b=\"&euro\" c=\"\\u20AC\" d=\"&\" e=\"<\" @1\nline 0\n" },
        { "<a b='&quot;'>", "S a b=\"\\\"\" @1\nline 0\n" },
        { "a&", "T \"a\"\nline 0\n" },
        { "<title>a&am", "S title @1\nT \"a\"\nline 0\n" },
    });
}

TEST_F(ReadersTest, EntityTable)
{
    EXPECT_EQ(htmlEntityCount, 262u);
    const std::pair<const char*, uint32_t> rows[] = {
        { "AMP", 38 }, { "COPY", 169 }, { "GT", 62 }, { "LT", 60 }, { "QUOT", 34 }, { "REG", 174 },
        { "apos", 39 }, { "nsup", 8837 }, { "percnt", 37 }, { "supl", 185 }, { "lang", 0x3008 },
        { "rang", 0x3009 }, { "nbsp", 160 }, { "yuml", 255 }, { "euro", 8364 }, { "diams", 9830 },
    };
    for (const auto& [name, codePoint] : rows) {
        const HTMLEntity* entity = findHTMLEntity(name, std::strlen(name));
        ASSERT_NE(entity, nullptr) << name;
        EXPECT_EQ(entity->codePoint, codePoint) << name;
    }
    EXPECT_EQ(findHTMLEntity("Lt", 2), nullptr);
    EXPECT_EQ(findHTMLEntity("Amp", 3), nullptr);
}

TEST_F(ReadersTest, StartTagLimits)
{
    ParserOptions::setParseMode(3);
    ParserOptions::setStartTagLimit(2);
    EXPECT_EQ(joined(tokenize("<p>a<p>b<p>c</p>")), "S p\nT \"a\"\nS p\nT \"p>c\"\nE p\nline 0\n");
    ParserOptions::setStartTagLimit(-1);
    EXPECT_EQ(joined(tokenize("<p><p><p>")), "S p\nS p\nS p\nline 0\n");
    ParserOptions::setParseMode(0);
    ParserOptions::setStartTagLimit(0);
    EXPECT_EQ(joined(tokenize("<p a=1>")), "S p a=\"1\" @1\nline 0\n");
}

TEST_F(ReadersTest, CountersKeepGrowingAcrossWrites)
{
    ParserOptions::setParseMode(3);
    ParserOptions::setIframeStartTagLimit(1);
    TokenizerRun run;
    run.write("<iframe");
    run.write(">x<iframe");
    run.write("><b><!--c--></b>");
    run.finish();
    EXPECT_EQ(run.document().iframeStartTagCount(), 2u);
    EXPECT_EQ(run.document().startTagCount(), 2u);
    EXPECT_EQ(joined(run.lines()), "S iframe\nT \"iframe>\"\nS b\nC \"c\"\nC \"\"\nE b\nline 0\n");
}

TEST_F(ReadersTest, FilteredModes)
{
    keep({ u"script" });
    ParserOptions::setParseMode(1);
    expectRows({
        { "<script a=1>x</script><p a=1>t</p><!--c-->", "S script a=\"1\" @1\nT \"x\"\nE script\nline 0\n" },
        { "<style>a{}</style>", "line 0\n" },
        { "<textarea>a</textarea><script>b</script>", "S script @23\nT \"b\"\nE script\nline 0\n" },
    });
    ParserOptions::setParseMode(2);
    expectRows({ { "<script>x</script>t", "S script @1\nE script\nline 0\n" } });
    keep({ u"#text" });
    expectRows({ { "<script>x</script>t", "S script @1\nT \"x\"\nE script\nT \"t\"\nline 0\n" } });
    ParserOptions::setParseMode(3);
    expectRows({ { "<p a=1>&amp;<pre>\nx", "S p\nT \"&\"\nS pre\nT \"\\nx\"\nline 1\n" } });
}

std::vector<std::string> logLines;

TEST_F(ReadersTest, RawTextGrowthFailingLogsOnceAndStops)
{
    HostLog::install([](int level, const std::u16string& text, const char* file, int line) {
        logLines.push_back(std::to_string(level) + " " + file + ":" + std::to_string(line) + " "
                           + std::string(text.begin(), text.end()));
    }, nullptr);
    TokenizerRun run;
    run.write("<script>");
    const String text = string(wide(std::string(100000, 's')));
    OS::setHeapFailure(0);
    run.tokenizer().write(SegmentedInput(text), true);
    OS::setHeapFailure(-1);
    run.write("</script><b>");
    run.finish();
    HostLog::install(nullptr, nullptr);
    EXPECT_TRUE(run.tokenizer().isStopped());
    EXPECT_EQ(logLines, std::vector<std::string> { "4 ..\\htmlparser\\src\\html\\HTMLTokenizer.cpp:360 Enlarge Script Buffer failed" });
    EXPECT_EQ(joined(run.lines()), "S script @1\nline 0\n");
}

}  // namespace
