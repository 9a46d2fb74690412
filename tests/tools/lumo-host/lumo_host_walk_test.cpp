// End to end: lumo-host --html walks sample pages through the document exports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string examples = LUMO_EXAMPLES;

// The {"walk":...} lines of a run, and the exit status.
struct Walk {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> all;
};

Walk walk(const std::string& arguments) {
    Walk run;
    const std::string command =
        std::string(LUMO_HOST_PATH) + " --lib " + LUMO64_PATH + " --quiet-log 1 --html " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        run.all.push_back(line);
        if (line.rfind("{\"walk\":", 0) == 0)
            run.lines.push_back(line);
        line.clear();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool has(const Walk& run, const std::string& text) {
    for (const std::string& line : run.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Every line parses as one JSON object (checked by Python's parser).
bool allJsonObjects(const std::vector<std::string>& lines) {
    const std::string path = testing::TempDir() + "lumo_host_walk.txt";
    std::ofstream out(path);
    for (const std::string& line : lines)
        out << line << "\n";
    out.close();
    const std::string check = "python3 -c \"import json,sys; sys.exit(0 if all(isinstance(json.loads(l), dict) for l in "
                              "open(sys.argv[1])) else 1)\" " + path;
    return std::system(check.c_str()) == 0;
}

TEST(LumoHostWalk, PageWalkPrintsNodesScriptsAndHostLists) {
    const Walk run = walk("--url http://example.com/dir/page --attr action " + examples + "/page-walk.html");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonObjects(run.all));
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
        ASSERT_EQ(whole.status, 0) << page.page;
        for (const char* chunk : { "1", "2", "7" }) {
            const Walk pieces = walk(std::string("--chunk ") + chunk + " " + examples + "/" + page.page);
            ASSERT_EQ(pieces.status, 0) << page.page << " chunk " << chunk;
            EXPECT_TRUE(isWholeWithout(pieces.lines, whole.lines, page.objectLines)) << page.page << " chunk " << chunk;
        }
    }
}

}  // namespace
