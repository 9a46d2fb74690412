// End to end: misnested markup that the tree builder repairs, walked by lumo-host --html. The
// document the host is handed, and the time CreateDocument takes on the host's thread, grow in
// step with the markup: a page four times as large gives at most five times the nodes and time.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "host_run.h"

namespace {

using lumohosttest::distinctlyMarked;
using lumohosttest::repeated;

struct Page {
    const char* name;
    size_t m;
    std::string (*markup)(size_t m);
    const char* options;
};

// Unbounded, the first pages made a tree quadratic in M in a time cubic in it (M = 800 made 1.28
// million nodes in about four minutes); the others took a time quadratic in M: walks of repairs
// refused before any change, and clones that copy every attribute.
const Page pageCases[] = {
    {"formatting closed behind a block, each", 200,
     [](size_t m) { return repeated("<b><div>", m) + repeated("</b>", m); }, ""},
    {"the same, with the content model", 200,
     [](size_t m) { return repeated("<b><div>", m) + repeated("</b>", m); }, "--option 3=1"},
    {"the same, written in pieces", 200,
     [](size_t m) { return repeated("<b><div>", m) + repeated("</b>", m); }, "--chunk 1000"},
    {"four formatting tags closed behind blocks", 200,
     [](size_t m) { return repeated("<b><i><u><s><div>", m) + repeated("</s></u></i></b>", m); }, ""},
    {"repairs deep in the tree", 1000,
     [](size_t m) { return repeated("<span>", 10 * m) + repeated("<b><i>", m) + "<div>x" + repeated("</i></b>", m); },
     ""},
    {"formatting end tags behind spans and a repair barrier", 5000,
     [](size_t m) { return "<b><table><tr><td>" + repeated("<span>", m) + repeated("<i></i></b>", m); }, ""},
    {"formatting end tags behind spans and a block the parent refuses", 5000,
     [](size_t m) { return "<p><b><div>" + repeated("<span>", m) + repeated("<i></i></b>", m); }, ""},
    {"formatting of many attributes reopened after every block", 1000,
     [](size_t m) {
         return repeated("<div>", m) + "<b" + distinctlyMarked(" a", "=v", m) + ">" + repeated("</div>", m);
     },
     ""},
};

struct Measure {
    int status = -1;
    bool released = false;
    size_t nodes = 0;
    double seconds = 0;
};

// Processor time of the finished child processes, which other work on a busy machine does not
// inflate.
double childSeconds() {
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The better of two walks of the page.
Measure walkPage(const std::string& path, const char* options) {
    Measure best;
    for (int run = 0; run < 2; ++run) {
        const double start = childSeconds();
        const lumohosttest::HostRun host = lumohosttest::runHostWithinHangBound(
            std::string("--quiet-log 1 --html ") + options + " " + path);
        const double seconds = childSeconds() - start;
        best.status = host.status;
        best.released = lumohosttest::contains(host, R"({"walk":"released","code":0})");
        best.nodes = lumohosttest::countContaining(host, R"({"walk":"node",)");
        best.seconds = run ? std::min(best.seconds, seconds) : seconds;
        if (host.status != 0)
            break;
    }
    return best;
}

std::string writePage(const std::string& name, const std::string& markup) {
    const std::string path = testing::TempDir() + "lumo_host_parse_repair_" + name + ".html";
    std::ofstream(path) << markup;
    return path;
}

TEST(LumoHostParseRepair, RepairedPagesGrowInStepWithTheMarkup) {
    int index = 0;
    for (const Page& page : pageCases) {
        SCOPED_TRACE(page.name);
        const std::string id = std::to_string(index++);
        const Measure small = walkPage(writePage(id + "-m", page.markup(page.m)), page.options);
        const Measure large = walkPage(writePage(id + "-4m", page.markup(4 * page.m)), page.options);
        std::printf("%s: %zu and %zu nodes, %.3f and %.3f s\n", page.name, small.nodes, large.nodes, small.seconds,
                    large.seconds);
        ASSERT_EQ(small.status, 0);
        ASSERT_EQ(large.status, 0);
        EXPECT_TRUE(small.released);
        EXPECT_TRUE(large.released);
        EXPECT_GT(small.nodes, page.m);
        EXPECT_LE(large.nodes, 5 * small.nodes);
        EXPECT_LE(large.seconds, 5 * small.seconds);
    }
}

}  // namespace
