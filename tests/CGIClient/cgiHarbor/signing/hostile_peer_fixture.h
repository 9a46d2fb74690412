// A command handler that speaks the wire format but stalls or lies, with a database server, and
// what every run against it must give.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CGIClient/cgiHarbor/signing/round_trip_fixture.h"
#include "CGIClient/cgiHarbor/support/cgi_process.h"
#include "support/slow_machine.h"

namespace {

constexpr int kWaitMs = 2000;
// On top of the wait and of twice an ordinary run's time (the start-up of the program and its peers
// on this build and load).
constexpr int kSlackMs = static_cast<int>(std::chrono::milliseconds(lumotest::kPastTheBound).count());
// What a run may hold resident beyond an ordinary run: a spill file's collected start (4 MiB) and
// its copies, far below the item lengths that a hostile handler declares.
constexpr long kResidentSlackKiB = 64 * 1024;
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
        const ProcessResult ordinary = RunSigned({});
        ASSERT_EQ(ordinary.exitCode, 0);
        boundMs = kWaitMs + kSlackMs + 2 * elapsedMs;
        residentBoundKiB = ordinary.maxResidentKiB + kResidentSlackKiB;
    }

    // Runs the program against a command handler with the script, and a database server, from a
    // spill folder that holds spillFolderFiles alone.
    ProcessResult Run(const std::vector<std::string>& script, const std::vector<std::string>& request,
                      const std::string& input = "", ProcessStreams streams = {}) {
        std::remove(Transcript("db").c_str());
        for (const auto& entry : std::filesystem::directory_iterator(spillFolder))
            std::filesystem::remove(entry.path());
        for (const auto& [name, content] : spillFolderFiles)
            home.WriteFile("product/temp/" + name, content);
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
    std::vector<std::pair<std::string, std::string>> spillFolderFiles;  // names and contents
    std::string spillFile = spillFolder + "/mstmpPeer";
    long long elapsedMs = 0;
    long long boundMs = 0;  // what a run may take at most
    long residentBoundKiB = 0;  // what a run may hold resident at most
};

}  // namespace
