// End to end: pages run by lumo-host as a host runs them, script element by script element.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::contains;
using lumohosttest::reportLines;
using lumohosttest::runHost;

const std::string pages = LUMO_HOST_PAGES;

// Writes a page into the test's temporary folder and returns its path.
std::string writePage(const std::string& name, const std::string& body) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << "<html><body>" << body << "</body></html>";
    return path;
}

// The hook behind the window: the window's own text, and the hooked names still reach the hook.
TEST(LumoHostPageRuns, TheWindowKeepsItsOwnTextOnAHookedPage) {
    RUN_PAGE(run, pages + "/window-text.html");
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{
        R"({"slot":0,"name":"_docode_x","object":"_global","args":["a"]})",
        R"({"slot":0,"name":"ActiveXObject","object":"_global","args":["WScript.Shell"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["[object DOMWindow]|[object DOMWindow]|[object DOMWindow]"]})",
    }));
    EXPECT_TRUE(contains(run, R"("text":"PropertyName is _docode_x")"));
    EXPECT_FALSE(contains(run, R"("text":"PropertyName is alert")"));
}

// Every wrapped run reads the two hook markers: they make no objects, so they never count
// against the limit; objects a page really makes still do.
TEST(LumoHostPageRuns, ManyScriptsRunAndOnlyReachableObjectsCountAgainstTheLimit) {
    std::string scripts = "<script>var n = 0;</script>";
    for (int i = 0; i < 3000; ++i)
        scripts += "<script>n++</script>";
    {
        RUN_PAGE(run, "--quiet-log 2 " + writePage("many-scripts.html", scripts + "<script>alert(n)</script>"));
        EXPECT_EQ(reportLines(run), std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["3000"]})"});
        EXPECT_FALSE(contains(run, "GenericObject count execute max count"));
    }
    const struct {
        int objects;
        bool limited;
    } cases[] = {{5000, false}, {5001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const std::string count = std::to_string(c.objects);
        RUN_PAGE(run, "--quiet-log 2 " + writePage("objects-" + count + ".html",
                                                            scripts + "<script>for (var i = 0; i < " + count +
                                                                "; i++) new ActiveXObject('a.b'); alert('made')</script>"));
        EXPECT_EQ(contains(run, "GenericObject count execute max count, Terminate Execution"), c.limited);
        EXPECT_EQ(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["made"]})"), !c.limited);
    }
}

// Elements named "script" in another namespace or none are in document.scripts, but the host is
// handed only the HTML ones, whatever their prefix.
TEST(LumoHostPageRuns, OnlyHTMLScriptElementsAreHandedToTheHost) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/non-html-scripts.html");
    EXPECT_EQ(reportLines(run), std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["4"]})"});
    std::vector<std::string> scripts;
    for (const std::string& line : run.lines) {
        if (line.rfind(R"({"walk":"script",)", 0) == 0)
            scripts.push_back(line);
    }
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_NE(scripts[0].find(R"("executed":1})"), std::string::npos);
    EXPECT_EQ(scripts[1], R"({"walk":"script","text":"var late = 1;","original":"var late = 1;","src":null,"executed":0})");
}

// Document bookkeeping read through the page: elements named "form" outside the HTML namespace
// are in the forms but never submitted; an image's name is counted for the document's named
// properties as its id is (a removed image keeps it; forms are not counted).
TEST(LumoHostPageRuns, NonHTMLFormsAreNeverSubmittedAndImageNamesAreDocumentProperties) {
    const struct {
        const char* page;
        const char* report;
        const char* facts;
    } cases[] = {
        {"non-html-forms.html", R"({"slot":0,"name":"alert","object":"window","args":["200"]})",
         R"({"host":"facts","location":"/","onload":"","click":[],"submit":[]})"},
        {"image-names.html",
         R"({"slot":0,"name":"alert","object":"window","args":["true,undefined,2,undefined,true,true,undefined,undefined"]})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        RUN_PAGE(run, "--quiet-log 5 " + pages + "/" + c.page);
        EXPECT_EQ(reportLines(run), std::vector<std::string>{c.report});
        if (c.facts)
            EXPECT_TRUE(contains(run, c.facts));
    }
}

TEST(LumoHostPageRuns, VBScriptAndEncodedElementsArePrintedNotRun) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/script-kinds.html");
    std::vector<std::string> hostLines;
    for (const std::string& line : run.lines) {
        if (line.rfind("{\"host\":", 0) == 0 && line.rfind("{\"host\":\"facts\"", 0) != 0)
            hostLines.push_back(line);
    }
    EXPECT_EQ(hostLines, (std::vector<std::string>{
        R"j({"host":"vbscript","type":"","language":"vbscript","text":"MsgBox \"v\""})j",
        R"j({"host":"vbscript","type":"text/VBScript","language":"","text":"ran.push('vb-type')"})j",
        R"j({"host":"vbscript","type":"text/javascript","language":"VBSCRIPT","text":"ran.push('vb-language')"})j",
        R"j({"host":"encoded","type":"","language":"JScript.Encode","text":"ran.push('encoded-language')"})j",
        R"j({"host":"vbscript","type":"text/jscript.ENCODE","language":"vbscript","text":"ran.push('both')"})j",
        R"j({"host":"encoded","type":"","language":"","text":"#@~^AAAAAA==^#~@"})j",
        R"j({"host":"encoded","type":"","language":"","text":"ran.push('marker'); '#@~^'"})j",
        R"j({"host":"vbscript","type":"","language":"vbscript","text":""})j",
        R"j({"host":"src","url":"http://e/y.js"})j",
    }));
    EXPECT_EQ(reportLines(run), std::vector<std::string>{R"({"slot":0,"name":"alert","object":"window","args":["js"]})"});
}

// A script element that left the document before its turn (itself, or with the body's content
// or an ancestor) is neither run, printed nor marked, as in a browser; the others run as before,
// and the run ends with the facts line and the walk of what the scripts left.
TEST(LumoHostPageRuns, ScriptElementsRemovedBeforeTheirTurnAreNotRun) {
    const struct {
        const char* page;
        std::vector<std::string> reports;
        const char* walked;
    } cases[] = {
        {"body-inner-html.html", {}, R"("name":"B","position":1,"attrs":0,"content":"gone"})"},
        {"body-text-content.html", {}, R"("name":"BODY","position":7,"attrs":0,"content":"x"})"},
        {"later-scripts-removed.html",
         {R"({"slot":0,"name":"getElementById","object":"document","args":["later"]})",
          R"({"slot":0,"name":"getElementById","object":"document","args":["box"]})",
          R"({"slot":0,"name":"getElementById","object":"document","args":["moved"]})",
          R"({"slot":0,"name":"alert","object":"window","args":["first,moved,last"]})"},
         R"j("name":"SCRIPT","position":507,"attrs":1,"content":"ran.push('moved')","attr":{"id":"moved"}})j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        RUN_PAGE(run, "--quiet-log 5 " + pages + "/" + c.page);
        EXPECT_EQ(reportLines(run), c.reports);
        std::vector<std::string> hostLines;
        size_t facts = run.lines.size();
        for (size_t i = 0; i < run.lines.size(); ++i) {
            if (run.lines[i].rfind(R"({"host":"facts")", 0) == 0)
                facts = i;
            else if (run.lines[i].rfind(R"({"host":)", 0) == 0)
                hostLines.push_back(run.lines[i]);
        }
        EXPECT_TRUE(hostLines.empty()) << hostLines.front();
        ASSERT_LT(facts, run.lines.size());
        EXPECT_TRUE(contains(run, c.walked));
        EXPECT_FALSE(contains(run, R"("executed":0})"));
        EXPECT_EQ(run.lines.back().rfind(R"({"walk":"base64")", 0), 0u);
    }
}

// The host's load-time code is the handler attributes' values as the scripts left them, also
// when a script emptied an attribute's Attr node before it set the attribute anew.
TEST(LumoHostPageRuns, HandlerCodeIsTheAttributesValue) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/handler-attr-emptied.html");
    EXPECT_TRUE(contains(run, R"j("onload":"\nalert('load')\nalert('error')\nalert('focus')")j"));
    EXPECT_TRUE(contains(run, R"j({"walk":"onbeforeeditfocus","code":0,"text":"\nalert('edit')"})j"));
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{
        R"j({"slot":0,"name":"alert","object":"window","args":["alert('load')"]})j",
        R"({"slot":0,"name":"alert","object":"window","args":["load"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["error"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["focus"]})",
    }));
}

TEST(LumoHostPageRuns, APathThatIsNotARegularFileCannotBeRead) {
    const std::string errors = testing::TempDir() + "lumo_host_read_errors.txt";
    for (const std::string& path : {testing::TempDir(), std::string("/dev/null"), pages + "/missing.html"}) {
        SCOPED_TRACE(path);
        const lumohosttest::HostRun run = runHost(path, errors);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
        std::ifstream printed(errors);
        std::string text;
        std::getline(printed, text);
        EXPECT_EQ(text, "lumo-host: cannot read " + path);
    }
}

}  // namespace
