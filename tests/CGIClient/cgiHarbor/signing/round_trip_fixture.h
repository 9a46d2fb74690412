// The peers of the local services serving in a private folder, and the answers a run gives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

const std::string kHeaders = "Pragma: no-cache\r\nContent-type: text/plain;charset=utf-8\r\n";
const std::string kBody = "[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=52201\r\n";
const std::string kUnsigned = kHeaders + "\r\n" + kBody;
const std::string kUnavailable = "HTTP/1.1 503 Service Unavailable\r\n" + kHeaders + "\r\n";

// A folder with fenscan.ini and a private pipe directory, and the peers serving in it.
class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=52201\n");
        environment = {"LUMO_HOME=" + home.path(), "CGIHARBOR_PIPE_DIR=" + home.path() + "/pipes"};
    }

    void StartPeer(BackgroundProcess& peer, const std::string& mode, std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {CGI_PEERS_PATH, "--" + mode, "--transcript", Transcript(mode),
                                              "--max-seconds", "60"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_TRUE(peer.Start(arguments, environment)) << mode;
    }

    std::string Transcript(const std::string& mode) const { return home.path() + "/" + mode + ".jsonl"; }

    ProcessResult Get(const std::string& query, ProcessStreams streams = {}) {
        std::vector<std::string> env = environment;
        env.push_back("REQUEST_METHOD=GET");
        env.push_back("QUERY_STRING=" + query);
        return RunProcess(CGIHARBOR_PATH, env, "", streams);
    }

    // The reply sockets left in the pipe directory (named after the request's identifier).
    std::vector<std::string> ReplySockets() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/pipes", ignored))
            if (entry.path().filename().string().rfind("0105", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs a signed request against a command handler with the given script.
    ProcessResult Signed(const std::vector<std::string>& script, const std::string& query = "SA_ISR=iss&SA_SN=ser") {
        BackgroundProcess cmdh;
        StartPeer(cmdh, "cmdh", script);
        ProcessResult run = Get(query);
        cmdh.Stop();
        return run;
    }

    TempFolder home;
    std::vector<std::string> environment;
};

}  // namespace
