// Command handlers that speak the wire format but stall or lie: each run must answer 503 within
// the service wait, still send the database command, and leave no socket or spill file behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/hostile_peer_fixture.h"

namespace {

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
    // Room for an ordinary run (about 6 MB here) but not for the 4 MiB that a valid reply in a
    // 16 MiB spill file has collected at once, with its copy (about 13 MB).
    ProcessStreams smallMemory;
    smallMemory.addressSpaceBytes = 10000 * 1024;
    ExpectOrderlyRefusal(
        RunSigned({"--reply", "spill-reply", "--spill-file", spillFile, "--spill-size", std::to_string(16 << 20)},
                  smallMemory),
        "out of memory", 2 * boundMs);
#endif
}

}  // namespace
