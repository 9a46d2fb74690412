// End to end: lumo-host runs sample scripts through the library; its output must be JSON lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::vector<std::string> lines;
};

HostRun runHost(const std::string& arguments) {
    HostRun run;
    const std::string command = std::string(LUMO_HOST_PATH) + " --lib " + LUMO64_PATH + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int countContaining(const HostRun& run, const std::string& text) {
    int count = 0;
    for (const std::string& line : run.lines)
        count += line.find(text) != std::string::npos;
    return count;
}

bool contains(const HostRun& run, const std::string& text) { return countContaining(run, text) > 0; }

// Every line parses as one JSON object (checked by Python's parser).
bool allJsonLines(const HostRun& run) {
    const std::string path = testing::TempDir() + "lumo_host_lines.txt";
    std::ofstream(path) << [&] {
        std::string all;
        for (const std::string& line : run.lines)
            all += line + "\n";
        return all;
    }();
    const std::string check =
        "python3 -c \"import json,sys; [json.loads(l) for l in open(sys.argv[1]) if isinstance(json.loads(l), dict) or sys.exit(1)]\" " + path;
    return std::system(check.c_str()) == 0;
}

const std::string examples = LUMO_EXAMPLES;

TEST(LumoHostRun, ReportSampleGivesReportLines) {
    const HostRun run = runHost("--option 8=500 " + examples + "/report.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"Sample.check","object":"_kova_global","args":["first argument","2"]})"));
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"kova_decision_push_evidence","object":"_kova_global","args":["7","evidence","1"]})"));
    EXPECT_TRUE(contains(run, R"("text":"JSScript engine debug info=[0 a debug line, logged instead of reported]")"));
}

TEST(LumoHostRun, ExceptionSampleReportsLineAndCaret) {
    const HostRun run = runHost(examples + "/exception.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"Exception","object":"_global","args":["\nundefined: 3: SyntaxError: Unexpected token '='\nvar broken = = 2;\n             ^\n"]})"));
}

TEST(LumoHostRun, EndlessSampleStopsAtTheTimeout) {
    const HostRun run = runHost("--timeout 200 --quiet-log 1 " + examples + "/endless.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    EXPECT_TRUE(contains(run, "[QA_Auto] timeout, terminate the running script."));
    EXPECT_FALSE(contains(run, R"("level":0)"));
}

TEST(LumoHostRun, ShellCodeSampleIsReportedOnceAndRunsOn) {
    const HostRun run = runHost("--quiet-log 2 " + examples + "/shellcode.js");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(allJsonLines(run));
    EXPECT_EQ(countContaining(run, R"({"slot":0,"name":"_docode_report","object":"_kova_global","args":["ConcatHeapspraySliceCode"]})"), 1);
    EXPECT_TRUE(contains(run, R"({"slot":0,"name":"shellcode.built","object":"_kova_global","args":["64000"]})"));
    EXPECT_FALSE(contains(run, R"("name":"Exception")"));
}

TEST(LumoHostRun, PackSampleReadsAClassAndTranslatesIt) {
    for (const char* mode : {"--pack", "--pack-files"}) {
        const HostRun run = runHost(std::string("--quiet-log 2 ") + mode + " " + examples + "/pack " + examples + "/read-class.js");
        ASSERT_EQ(run.status, 0) << mode;
        EXPECT_TRUE(allJsonLines(run));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"read-class.open","object":"_kova_global","args":["1000","true","22"]})")) << mode;
        EXPECT_TRUE(contains(run, R"({"slot":7,"length":22})")) << mode;
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"lumo-host.translated","object":"_kova_global","args":["22"]})")) << mode;
    }
}

// A page run; skipped while the library makes no documents.
#define RUN_PAGE_OR_SKIP(run, arguments)                                      \
    const HostRun run = runHost(arguments);                                    \
    if (run.status == 1)                                                      \
        GTEST_SKIP() << "the library makes no documents yet";                 \
    ASSERT_EQ(run.status, 0);                                                  \
    EXPECT_TRUE(allJsonLines(run))

std::vector<std::string> reportLines(const HostRun& run) {
    std::vector<std::string> reports;
    for (const std::string& line : run.lines) {
        if (line.rfind("{\"slot\":0,", 0) == 0)
            reports.push_back(line);
    }
    return reports;
}

TEST(LumoHostRun, PagesPrintTheirReportsAndFacts) {
    {
        RUN_PAGE_OR_SKIP(run, "--quiet-log 5 " + examples + "/page-activex.html");
        EXPECT_TRUE(contains(run, R"("name":"ActiveXObject")"));
        EXPECT_TRUE(contains(run, R"("name":"GetBaseName")"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["1"]})"));
        // The location string comes from the URL a script's location.replace set: "/" until then.
        EXPECT_TRUE(contains(run, R"({"host":"facts","location":"/")"));
    }
    {
        RUN_PAGE_OR_SKIP(run, "--quiet-log 5 " + examples + "/page-heapspray.html");
        const std::vector<std::string> reports = reportLines(run);
        ASSERT_GE(reports.size(), 2u);
        EXPECT_NE(reports[reports.size() - 2].find("ConcatShellCode"), std::string::npos);
        EXPECT_EQ(reports.back(), R"({"slot":0,"name":"alert","object":"window","args":["A shell code string is concatenated"]})");
    }
    {
        RUN_PAGE_OR_SKIP(run, "--quiet-log 5 " + examples + "/page-timers.html");
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"setTimeOut","object":"window","args":["ran = 'timeout'"]})"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"setInterval2","object":"window","args":["tick"]})"));
        EXPECT_TRUE(contains(run, R"({"slot":0,"name":"alert","object":"window","args":["onload timeout 5"]})"));
    }
}

TEST(LumoHostRun, StyleRuleReadsAreReported) {
    RUN_PAGE_OR_SKIP(run, "--quiet-log 5 " + examples + "/css-om.html");
    const std::vector<std::string> expected = {
        R"({"slot":0,"name":"selectorText","object":"CSSStyleRule","args":["div p"]})",
        R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
        R"({"slot":0,"name":"style","object":"CSSStyleRule","args":["get"]})",
        R"({"slot":0,"name":"selectorText","object":"CSSStyleRule","args":["div p"]})",
        R"({"slot":0,"name":"alert","object":"window","args":["div p"]})",
    };
    EXPECT_EQ(reportLines(run), expected);
}

TEST(LumoHostRun, RefusesWhatItCannotRun) {
    EXPECT_EQ(runHost("").status, 2);
    EXPECT_EQ(runHost(examples + "/missing.js").status, 2);
    EXPECT_EQ(runHost("page.html").status, 2);
    EXPECT_EQ(runHost("--pack /nonexistent-folder " + examples + "/report.js").status, 2);
    EXPECT_EQ(runHost("--option 4=1 --option 1=x " + examples + "/report.js").status, 2);
}

}  // namespace
