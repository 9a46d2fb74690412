// Command handlers that speak the wire format but stall or lie: each run must answer 503 within
// the service wait, still send the database command, and leave no socket or spill file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/round_trip_fixture.h"
#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

constexpr int kWaitMs = 2000;
// On top of the wait and of twice an ordinary run's time (the start-up of the program and its peers
// on this build and load).
constexpr int kSlackMs = 1000;
const std::string kSignedQuery = "SA_ISR=iss&SA_SN=ser&UID=abc";
const std::string kDbCommand = "\"command\":[\"DB_SET_CONF_FLAG\",\"abc\",\"1\",\"0\",\"128\"]";

// The product's spill folder lies in the home folder.
class HostilePeer : public RoundTrip {
protected:
    void SetUp() override {
        RoundTrip::SetUp();
        const std::string productKey = "registry/HKEY_LOCAL_MACHINE/SOFTWARE/Vantor/Fenwatch/service";
        std::filesystem::create_directories(spillFolder);
        std::filesystem::create_directories(home.path() + "/" + productKey);
        home.WriteFile(productKey + "/Information", "Local_Path=" + home.path() + "/product\n");
        environment.push_back("CGIHARBOR_WAIT_MS=" + std::to_string(kWaitMs));
        ASSERT_EQ(RunSigned({}).exitCode, 0);
        boundMs = kWaitMs + kSlackMs + 2 * elapsedMs;
    }

    // Runs the program against a command handler with the script, and a database server.
    ProcessResult Run(const std::vector<std::string>& script, const std::vector<std::string>& request,
                      const std::string& input = "", ProcessStreams streams = {}) {
        std::remove(Transcript("db").c_str());
        BackgroundProcess cmdh, db;
        StartPeer(cmdh, "cmdh", script);
        StartPeer(db, "db");
        std::vector<std::string> env = environment;
        env.insert(env.end(), request.begin(), request.end());
        const auto start = std::chrono::steady_clock::now();
        ProcessResult run = RunProcess(CGIHARBOR_PATH, env, input, streams);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        cmdh.Stop();
        db.Stop();
        return run;
    }

    ProcessResult RunSigned(const std::vector<std::string>& script, ProcessStreams streams = {}) {
        return Run(script, {"REQUEST_METHOD=GET", "QUERY_STRING=" + kSignedQuery}, "", streams);
    }

    bool DbCommandSent() const {
        std::vector<std::string> lines = ReadLines(Transcript("db"));
        return lines.size() == 1 && lines[0].find(kDbCommand) != std::string::npos;
    }

    std::vector<std::string> SpillFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(spillFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Checks what every run against a hostile handler must give, within limitMs.
    void ExpectOrderlyRefusal(const ProcessResult& run, const std::string& what, long long limitMs) {
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_EQ(run.output, kUnavailable) << what;
        EXPECT_TRUE(DbCommandSent()) << what;
        EXPECT_TRUE(ReplySockets().empty()) << what;
        EXPECT_TRUE(SpillFolderEntries().empty()) << what;
        EXPECT_LT(elapsedMs, limitMs) << what;
    }

    std::string spillFolder = home.path() + "/product/temp";
    std::string spillFile = spillFolder + "/mstmpPeer";
    long long elapsedMs = 0;
    long long boundMs = 0;  // what a run may take at most
};

TEST_F(HostilePeer, MalformedOrUnreadableRepliesAreFailedSignings) {
    const std::vector<std::string> scripts[] = {
        {"--reply", "zeros"},
        {"--reply", "short-header", "--signature", "ok"},
        {"--reply", "spill-fifo", "--spill-file", spillFile},
        {"--reply", "spill-sparse", "--spill-file", spillFile},
        {"--reply", "spill-large", "--spill-file", spillFile},
    };
    // Reading the large spill files takes time of its own on a loaded machine; here the bound only
    // has to tell an answer from a hang.
    for (const auto& script : scripts)
        ExpectOrderlyRefusal(RunSigned(script), script[1], 2 * boundMs);
}

TEST_F(HostilePeer, LateReplyConnectionSharesTheWait) {
    ExpectOrderlyRefusal(RunSigned({"--reply", "silent", "--connect-after", std::to_string(kWaitMs - 100)}),
                         "late connect", boundMs);
}

TEST_F(HostilePeer, UnreadRequestIsBoundByTheWait) {
    // A body inside the 64 KiB limit whose issuer makes a request larger than the pipe holds.
    const std::string body = "UID=abc&SA_SN=ser&SA_ISR=" + std::string(65000 - 25, 'i');
    ASSERT_EQ(body.size(), 65000u);
    ExpectOrderlyRefusal(Run({"--never-read"},
                             {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
                              "CONTENT_LENGTH=" + std::to_string(body.size())},
                             body),
                         "never read", boundMs);
}

TEST_F(HostilePeer, FullOutputIsARefusedResponseAndTheRunGoesOn) {
    BackgroundProcess log;
    StartPeer(log, "log");
    ProcessStreams fullOutput;
    fullOutput.outputFull = true;
    ProcessResult run = RunSigned({}, fullOutput);
    log.Stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(DbCommandSent());
    EXPECT_TRUE(ReplySockets().empty());
    EXPECT_LT(elapsedMs, boundMs);
    std::string trace;
    for (const auto& line : ReadLines(Transcript("log")))
        trace += line + "\n";
    EXPECT_NE(trace.find("]CSimpleCGIStream::Flush - Standard output refused the response\"]"), std::string::npos);
}

TEST_F(HostilePeer, SpillFileGoesWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
#else
    ProcessStreams smallMemory;
    smallMemory.addressSpaceBytes = 26000 * 1024;
    ExpectOrderlyRefusal(RunSigned({"--reply", "spill-large", "--spill-file", spillFile}, smallMemory),
                         "out of memory", 2 * boundMs);
#endif
}

}  // namespace
