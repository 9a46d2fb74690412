// How long a run waits on local services that do not take it, and what it leaves when a web server
// ends it first.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/round_trip_fixture.h"
#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

constexpr int kWaitMs = 100;
// The road has three stages that wait on a service: the signing exchange, the database command and
// the log lines (all of them, once the log server was too busy for one).
constexpr int kStages = 3;
// Beyond the waits and twice an ordinary run's time: the start-up on a loaded or sanitizer build.
constexpr int kSlackMs = 1500;

class StageWaits : public RoundTrip {
protected:
    long long TimedGet(const std::string& query, ProcessResult& run) {
        const auto start = std::chrono::steady_clock::now();
        run = Get(query);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(StageWaits, FullListenQueuesAreWaitedForWithinTheSetting) {
    environment.push_back("CGIHARBOR_WAIT_MS=" + std::to_string(kWaitMs));
    ProcessResult ordinary;
    const long long ordinaryMs = TimedGet("SA_ISR=iss&SA_SN=ser&UID=abc", ordinary);  // no service there
    ASSERT_EQ(ordinary.output, kUnavailable);
    BackgroundProcess cmdh, db, log;
    StartPeer(cmdh, "cmdh", {"--full-queue"});
    StartPeer(db, "db", {"--full-queue"});
    StartPeer(log, "log", {"--full-queue"});
    ProcessResult run;
    const long long elapsedMs = TimedGet("SA_ISR=iss&SA_SN=ser&UID=abc", run);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kUnavailable);
    EXPECT_TRUE(ReplySockets().empty());
    EXPECT_LT(elapsedMs, kStages * kWaitMs + 2 * ordinaryMs + kSlackMs);
}

TEST_F(StageWaits, ReplySocketGoesWhenASignalEndsTheRun) {
    // A tracer that sends the signal as the program enters bind(): the signal is handled as the call
    // returns, the socket file just made.
    const std::vector<std::string> tracer = {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", "trace=bind"};
    ProcessStreams traced;
    traced.launcher = tracer;
    const bool traceable = RunProcess("/bin/true", {}, "", traced).exitCode == 0;
    const struct {
        const char* when;
        bool asBound;
    } moments[] = {{"while the exchange waits for its reply", false}, {"as the reply socket is bound", true}};
    for (const auto& moment : moments) {
        if (moment.asBound && !traceable) {
            std::cerr << "no usable " << tracer[0] << " (ptrace refused?): " << moment.when << " is not tried\n";
            continue;
        }
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            BackgroundProcess cmdh;
            StartPeer(cmdh, "cmdh", {"--reply", "none"});
            ProcessStreams streams;
            if (moment.asBound) {
                streams.launcher = tracer;
                streams.launcher.insert(streams.launcher.end(),
                                        {"-e", "inject=bind:signal=" + std::to_string(signal) + ":when=1"});
            } else {
                streams.signal = signal;
                streams.signalWhen = [this] { return !ReplySockets().empty(); };  // the exchange waits for its reply
            }
            std::vector<std::string> env = environment;
            env.insert(env.end(), {"REQUEST_METHOD=GET", "QUERY_STRING=SA_ISR=iss&SA_SN=ser"});
            ProcessResult run = RunProcess(CGIHARBOR_PATH, env, "", streams);
            cmdh.Stop();
            const std::string what = std::string(moment.when) + ", signal " + std::to_string(signal);
            EXPECT_EQ(run.endSignal, signal) << what << ": ended by the signal, as by default";
            EXPECT_EQ(run.output, "") << what;
            EXPECT_TRUE(ReplySockets().empty()) << what;
        }
    }
}

}  // namespace
