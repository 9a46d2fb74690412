// End to end: lumo-host --html walks sample pages through the document exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

const std::string examples = LUMO_EXAMPLES;

// A run of lumo-host --html and its {"walk":...} lines.
struct Walk {
    lumohosttest::HostRun host;
    std::vector<std::string> lines;
};

Walk walk(const std::string& arguments) {
    Walk run{lumohosttest::runHost("--quiet-log 1 --html " + arguments), {}};
    for (const std::string& line : run.host.lines) {
        if (line.rfind("{\"walk\":", 0) == 0)
            run.lines.push_back(line);
    }
    return run;
}

bool has(const Walk& run, const std::string& text) {
    for (const std::string& line : run.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(LumoHostWalk, PageWalkPrintsNodesScriptsAndHostLists) {
    const Walk run = walk("--url http://example.com/dir/page --attr action " + examples + "/page-walk.html");
    ASSERT_EQ(run.host.status, 0);
    EXPECT_TRUE(lumohosttest::allJsonLines(run.host));
    EXPECT_TRUE(has(run, R"j({"walk":"node","depth":0,"type":9,"name":"#document","position":-1,"attrs":0})j"));
    EXPECT_TRUE(has(run, R"j("name":"BODY",)j"));
    EXPECT_TRUE(has(run, R"j("attr":{"onload":"return init()"})j"));
    EXPECT_TRUE(has(run, R"j("name":"FORM","position":)j"));
    EXPECT_TRUE(has(run, R"j("attr":{"name":"login","action":"/login"})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"script","text":"var greeting = \"hello\";","original":"var greeting = \"hello\";","src":null,"executed":0})j"));
    EXPECT_TRUE(has(run, R"j("src":"http://example.com/dir/lib/helper.js")j"));
    EXPECT_TRUE(has(run, R"j({"walk":"script","text":"var inner = 1;")j"));
    EXPECT_TRUE(has(run, R"j({"walk":"onload","code":0,"text":"\ninit()"})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"onbeforeeditfocus","code":0,"text":""})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"location","code":0,"text":""})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"clicked","code":0,"indexes":[]})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"submitted","code":0,"indexes":[]})j"));
    EXPECT_TRUE(has(run, R"j({"walk":"base64","code":0,"contents":["<p id=\"inner\">from object</p><script>var inner = 1;</script>"]})j"));
    EXPECT_EQ(run.lines.back(), R"j({"walk":"released","code":0})j");
}

// True when |part| is |whole| with |missing| lines left out, the rest in order.
bool isWholeWithout(const std::vector<std::string>& part, const std::vector<std::string>& whole, size_t missing) {
    size_t at = 0;
    for (const std::string& line : whole)
        at += at < part.size() && part[at] == line;
    return at == part.size() && whole.size() == part.size() + missing;
}

// Pieces of any size give the same walk; IncParseDocument does not write OBJECT markup back, so
// the page's OBJECT paragraph and script (two nodes each, and a script line) are missing, and so is
// the page's last line feed, which only the markup written after it brought out.
TEST(LumoHostWalk, ChunkedWalksMatchTheWholeOne) {
    const struct {
        const char* page;
        size_t objectLines;
    } pages[] = { { "page-walk.html", 6 }, { "canvas-pixels.html", 0 } };
    for (const auto& page : pages) {
        const Walk whole = walk(examples + "/" + page.page);
        ASSERT_EQ(whole.host.status, 0) << page.page;
        for (const char* chunk : { "1", "2", "7" }) {
            const Walk pieces = walk(std::string("--chunk ") + chunk + " " + examples + "/" + page.page);
            ASSERT_EQ(pieces.host.status, 0) << page.page << " chunk " << chunk;
            EXPECT_TRUE(isWholeWithout(pieces.lines, whole.lines, page.objectLines)) << page.page << " chunk " << chunk;
        }
    }
}

}  // namespace
