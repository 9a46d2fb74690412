// Scripts met while parsing: only written text runs its scripts, through the recording runner,
// which performs the document.write statements of what it runs.
#include "TreeBuilderTestSupport.h"
#include "dom/DocumentFragment.h"
#include "html/HTMLScriptElement.h"
#include "html/parser/HTMLFragmentParsing.h"
#include "recording_script_runner.h"

namespace treetest {
namespace {

// One row: the text written, the state of the host around it, and the tree and runner lines
// expected afterwards.
struct ScriptCase {
    const char* name;
    const char* written;
    // A script runs only with a page frame present and the engine not terminating; the two flags
    // let a row take away either condition alone.
    bool frame;
    bool terminating;
    // What the host gives back for encoded script text; "" stands for no answer, and then nothing
    // runs.
    const char* decodedAnswer;
    const char* tree;
    const char* lines;  // the runner's lines, one per line
};

// Each row's text ends in a br, whose place in the tree shows that parsing went on after the
// script and that the script's own output came before it. For encoded scripts the tree keeps the
// text as written, while the run line holds the decoded answer. In the row with an inner script
// the order is Y, T2, T3: the inner output, the rest of the outer script's text, then the rest of
// the page.
const ScriptCase scriptCases[] = {
    { "a written script runs and is marked", "<script>document.write('<i>Y</i>')</script><br>", true, false, "",
      "| <script>\n|   \"document.write('<i>Y</i>')\"\n| <i>\n|   \"Y\"\n| <br>\n",
      "run depth=1 \"document.write('<i>Y</i>')\"\n" },
    { "white space around the code: marked, not run", "<script> document.write('<i>') </script><br>", true, false,
      "", "| <script>\n|   \" document.write('<i>') \"\n| <br>\n", "" },
    { "VBScript by type is not run", "<script type='text/VBScript'>document.write('<i>')</script><br>", true,
      false, "", "| <script>\n|   type=\"text/VBScript\"\n|   \"document.write('<i>')\"\n| <br>\n", "" },
    { "VBScript by language is not run", "<script language='vbscript'>document.write('<i>')</script><br>", true,
      false, "", "| <script>\n|   language=\"vbscript\"\n|   \"document.write('<i>')\"\n| <br>\n", "" },
    { "encoded script runs the host's answer", "<script language='JScript.Encode'>abc</script><br>", true, false,
      "document.write('<s>D</s>')",
      "| <script>\n|   language=\"JScript.Encode\"\n|   \"abc\"\n| <s>\n|   \"D\"\n| <br>\n",
      "decode \"abc\" -> \"document.write('<s>D</s>')\"\nrun depth=1 \"document.write('<s>D</s>')\"\n" },
    { "encoded script without an answer does not run", "<script language='JScript.Encode'>abc</script><br>", true,
      false, "", "| <script>\n|   language=\"JScript.Encode\"\n|   \"abc\"\n| <br>\n", "decode \"abc\" -> \"\"\n" },
    { "the marker sends any script to the host", "<script>x#@~^y</script><br>", true, false, "",
      "| <script>\n|   \"x#@~^y\"\n| <br>\n", "decode \"x#@~^y\" -> \"\"\n" },
    { "no page frame: nothing runs", "<script>document.write('<i>')</script><br>", false, false, "",
      "| <script>\n|   \"document.write('<i>')\"\n| <br>\n", "" },
    { "terminating engine: nothing runs", "<script>document.write('<i>')</script><br>", true, true, "",
      "| <script>\n|   \"document.write('<i>')\"\n| <br>\n", "" },
    { "self-closing script has no text", "<script src='x'/><br>", true, false, "",
      "| <script>\n|   src=\"x\"\n| <br>\n", "" },
    { "inner script runs before the rest of the outer text",
      "<script>document.write('<script>document.write(\"<i>Y</i>\")<\\/script><b>T2</b>')</script><u>T3</u><br>",
      true, false, "",
      "| <script>\n|   \"document.write('<script>document.write(\"<i>Y</i>\")<\\/script><b>T2</b>')\"\n"
      "| <script>\n|   \"document.write(\"<i>Y</i>\")\"\n| <i>\n|   \"Y\"\n| <b>\n|   \"T2\"\n| <u>\n|   \"T3\"\n"
      "| <br>\n",
      "run depth=1 \"document.write('<script>document.write(\\\"<i>Y</i>\\\")<\\\\/script><b>T2</b>')\"\n"
      "run depth=2 \"document.write(\\\"<i>Y</i>\\\")\"\n" },
};

class ScriptCases : public TreeBuilderTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptCases, WrittenText)
{
    const ScriptCase& script = GetParam();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    {
        // The inner block ends the runner's life before the document's, and the tree is read after
        // the runner is gone.
        RecordingScriptRunner runner(document.get());
        // Frame, engine state and answer must be set before documentWrite, because the scripts run
        // during that call.
        runner.setHasFrame(script.frame);
        runner.setTerminating(script.terminating);
        runner.setDecodedAnswer(tokenizertest::wide(script.decodedAnswer));
        runner.documentWrite(tokenizertest::wide(script.written));
        std::string lines;
        for (const std::string& line : runner.lines())
            lines += line + "\n";
        EXPECT_EQ(lines, script.lines) << script.name;
        for (const RecordingScriptRunner::Run& run : runner.runs()) {
            EXPECT_FALSE(run.urlValid);
            EXPECT_TRUE(run.urlEmpty);
            EXPECT_EQ(run.startLine, 1);
        }
    }
    EXPECT_EQ(treeOf(document.get()), script.tree) << script.name;
}

INSTANTIATE_TEST_SUITE_P(Written, ScriptCases, ::testing::ValuesIn(scriptCases));

// While a written script of the chosen depth runs, the host appends text to the tokenizer that
// runs it, then the script's writes are performed.
class AppendingRunner : public RecordingScriptRunner {
public:
    // The document and the appended text are held as plain pointers, so both must outlive the
    // runner.
    AppendingRunner(HTMLDocument* document, int depth, const char* appended)
        : RecordingScriptRunner(document)
        , m_document(document)
        , m_depth(depth)
        , m_appended(appended)
    {
    }
    // The append comes first and the script's own writes second, yet the appended text must end up
    // last in the tree. Swapping the two steps would no longer test that.
    void evaluate(PageFrame* frame, const String& text, const ParsedURL& url, int startLine) override
    {
        Tokenizer* tokenizer = m_document->writeTokenizer();
        // The comparison picks one nesting level. With a depth of 2, the outer script arrives here
        // at level 1 and appends nothing; the inner one arrives at level 2 and appends, so the
        // late text goes in once.
        if (tokenizer->executingScript() == m_depth)
            tokenizer->write(SegmentedInput(String(m_appended)), true);
        RecordingScriptRunner::evaluate(frame, text, url, startLine);
    }

private:
    HTMLDocument* m_document;
    int m_depth;
    const char* m_appended;
};

TEST_F(TreeBuilderTest, TextAppendedWhileAScriptRunsFollowsTheSetAsidePageText)
{
    struct Case {
        int depth;
        const char* written;
        const char* tree;
    };
    // In the first case the page's b element is set aside while the script runs, so the order is
    // W, page, late. In the second the append happens inside the inner script, but still lands
    // behind S, the rest of the outer script's write, and behind the page: W, S, page, late.
    const Case cases[] = {
        { 1, "<script>document.write('<u>W</u>')</script><b>page</b>",
          "| <script>\n|   \"document.write('<u>W</u>')\"\n| <u>\n|   \"W\"\n| <b>\n|   \"page\"\n| <i>\n"
          "|   \"late\"\n" },
        { 2, "<script>document.write('<script>document.write(\"<u>W</u>\")<\\/script><s>S</s>')</script><b>page</b>",
          "| <script>\n|   \"document.write('<script>document.write(\"<u>W</u>\")<\\/script><s>S</s>')\"\n"
          "| <script>\n|   \"document.write(\"<u>W</u>\")\"\n| <u>\n|   \"W\"\n| <s>\n|   \"S\"\n| <b>\n"
          "|   \"page\"\n| <i>\n|   \"late\"\n" },
    };
    for (const Case& test : cases) {
        CountedPtr<HTMLDocument> document = HTMLDocument::create();
        {
            AppendingRunner runner(document.get(), test.depth, "<i>late</i>");
            runner.documentWrite(tokenizertest::wide(test.written));
            // Each case has one script per level, so the depth is also the number of runs.
            EXPECT_EQ(runner.runs().size(), static_cast<size_t>(test.depth)) << test.written;
        }
        EXPECT_EQ(treeOf(document.get()), test.tree) << test.written;
    }
}

// Looks at direct children of the root only, which is enough here because the tests' markup puts
// no html element around the script. The result is null when there is none, and it is not owned:
// the tree must stay alive while it is used.
HTMLScriptElement* firstScript(Node* root)
{
    for (Node* node = root->firstChild(); node; node = node->nextSibling()) {
        if (auto* script = dynamic_cast<HTMLScriptElement*>(node))
            return script;
    }
    return nullptr;
}

TEST_F(TreeBuilderTest, ExecutedFlagOnlyForWrittenScriptsThatReachAFrame)
{
    struct Case {
        const char* markup;
        bool written;
        bool frame;
        bool executed;
    };
    // The flag records that a written script reached a frame, not that it ran: the script with
    // spaces around its code and the VBScript one are both marked. The first row has a frame but
    // goes through the main tokenizer, and stays unmarked for that reason alone.
    const Case cases[] = {
        { "<script>x=1</script><br>", false, true, false },
        { "<script>x=1</script><br>", true, true, true },
        { "<script> x=1 </script><br>", true, true, true },
        { "<script language=vbscript>x</script><br>", true, true, true },
        { "<script>x=1</script><br>", true, false, false },
    };
    for (const Case& test : cases) {
        CountedPtr<HTMLDocument> document = HTMLDocument::create();
        RecordingScriptRunner runner(document.get());
        runner.setHasFrame(test.frame);
        if (test.written) {
            runner.documentWrite(tokenizertest::wide(test.markup));
        } else {
            // The host's road: the same text goes into the main tokenizer instead of through a
            // document write.
            document->open();
            Tokenizer* tokenizer = document->tokenizer();
            tokenizer->write(SegmentedInput(String(test.markup)), true);
            tokenizer->finish(false);
        }
        HTMLScriptElement* script = firstScript(document.get());
        ASSERT_TRUE(script) << test.markup;
        EXPECT_EQ(script->isExecuted(), test.executed) << test.markup;
        // Only an upper bound, since some of the marked scripts do not run.
        EXPECT_TRUE(runner.runs().size() <= 1);
    }
}

TEST_F(TreeBuilderTest, FragmentScriptsNeverRun)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    RecordingScriptRunner runner(document.get());
    CountedPtr<DocumentFragment> fragment = DocumentFragment::create(document.get());
    // A runner is attached, so the empty list of runs is down to the fragment parse. The script's
    // code stays as plain text, and no i element from it appears.
    parseHTMLDocumentFragment("<script>document.write('<i>')</script><b>x</b>", fragment.get());
    EXPECT_EQ(treeOf(fragment.get()), "| <script>\n|   \"document.write('<i>')\"\n| <b>\n|   \"x\"\n");
    EXPECT_TRUE(runner.runs().empty());
}

// A script that writes a script that writes a script ..., |levels| deep: each level's literal
// escapes the next level's text once more.
std::string nestedWrites(int levels)
{
    // Built from the inside out: this is the innermost script, and each round wraps it in one more
    // script. With levels at 1 the loop is skipped and this code is the only script.
    std::string code = "document.write('<i>')";
    for (int level = 1; level < levels; ++level) {
        std::string escaped;
        for (const char c : "<script>" + code + "</script>") {
            // Backslashes are escaped along with quotes, so each level's literal gives back
            // exactly the text of the next. A quote of the innermost code has 1 backslash after
            // one round, 3 after two and 7 after three; ten levels make nine rounds and 511, so
            // the markup grows quickly with depth.
            if (c == '\\' || c == '\'')
                escaped += '\\';
            // The slash is escaped so that the inner end tag, inside the string literal, does not
            // end the outer script early.
            escaped += c == '/' ? std::string("\\/") : std::string(1, c);
        }
        code = "document.write('" + escaped + "')";
    }
    return "<script>" + code + "</script><br>";
}

TEST_F(TreeBuilderTest, NestedWrittenScriptsRunInnermostDeepest)
{
    constexpr int levels = 10;
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    RecordingScriptRunner runner(document.get());
    runner.documentWrite(tokenizertest::wide(nestedWrites(levels)));
    // Stops the test on a wrong count, which keeps the indexing below within the list.
    ASSERT_EQ(runner.runs().size(), static_cast<size_t>(levels));
    // Runs are listed in the order they start, the outermost first: entry 0 has depth 1 and entry
    // 9 has depth 10.
    for (int level = 0; level < levels; ++level)
        EXPECT_EQ(runner.runs()[level].depth, level + 1);
}

TEST_F(TreeBuilderTest, HundredsOfWrittenScriptsRun)
{
    constexpr int scripts = 300;
    std::string markup;
    // These scripts follow one another instead of nesting, so this tests their number and not
    // their depth. Each writes a b start tag that the markup never closes.
    for (int i = 0; i < scripts; ++i)
        markup += "<script>document.write('<b>')</script>";
    markup += "<br>";
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    RecordingScriptRunner runner(document.get());
    runner.documentWrite(tokenizertest::wide(markup));
    EXPECT_EQ(runner.runs().size(), static_cast<size_t>(scripts));
}

}  // namespace
}  // namespace treetest
