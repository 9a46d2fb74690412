// cgi-peers: plays one of the three local services that cgiHarbor talks to.
//   cgi-peers --log|--db|--cmdh --transcript FILE [--max-requests N] [--max-seconds S]
//             [--code N] [--signature TEXT] [--flag N] [--reply normal|short|empty|none] [--stall]
// --stall serves the pipe but never takes a client. Prints "ready" once the service's pipe is served; writes one JSON line per request to the
// transcript; stops after N requests, S seconds or SIGTERM (taking what is already queued).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "peer_socket.h"
#include "services.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

enum class Service { kNone, kLog, kDb, kCmdh };

struct Options {
    Service service = Service::kNone;
    std::string transcript;
    long maxRequests = 1000000;
    long maxSeconds = 60;
    bool stall = false;
    peers::SignScript script;
};

int usage() {
    std::fprintf(stderr,
                 "usage: cgi-peers --log|--db|--cmdh --transcript FILE [--max-requests N] [--max-seconds S]\n"
                 "                 [--code N] [--signature TEXT] [--flag N] [--reply normal|short|empty|none] [--stall]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--log" || arg == "--db" || arg == "--cmdh") {
            options.service = arg == "--log" ? Service::kLog : arg == "--db" ? Service::kDb : Service::kCmdh;
        } else if (arg == "--stall") {
            options.stall = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--transcript") {
            options.transcript = argv[++i];
        } else if (arg == "--max-requests") {
            options.maxRequests = std::atol(argv[++i]);
        } else if (arg == "--max-seconds") {
            options.maxSeconds = std::atol(argv[++i]);
        } else if (arg == "--code") {
            options.script.code = static_cast<int32_t>(std::atol(argv[++i]));
        } else if (arg == "--signature") {
            options.script.signature = argv[++i];
        } else if (arg == "--flag") {
            options.script.flag = static_cast<int32_t>(std::atol(argv[++i]));
        } else if (arg == "--reply") {
            std::string kind = argv[++i];
            using Reply = peers::SignScript::Reply;
            if (kind == "normal")
                options.script.reply = Reply::kNormal;
            else if (kind == "short")
                options.script.reply = Reply::kShort;
            else if (kind == "empty")
                options.script.reply = Reply::kEmpty;
            else if (kind == "none")
                options.script.reply = Reply::kNone;
            else
                return false;
        } else {
            return false;
        }
    }
    return options.service != Service::kNone && !options.transcript.empty();
}

const char* pipeName(Service service) {
    switch (service) {
    case Service::kLog:
        return "Log_ServerNamePipe";
    case Service::kDb:
        return "DbServerNamePipe";
    default:
        return "Vantor Kesto Command Handler2 Manager";
    }
}

void record(const Options& options, const std::string& line) {
    std::ofstream(options.transcript, std::ios::app | std::ios::binary) << line << '\n';
}

void serve(const Options& options, int client) {
    std::string bytes = peers::ReadAll(client, 5000);
    peers::CloseSocket(client);
    if (options.service == Service::kLog) {
        record(options, peers::LogTranscript(bytes));
        return;
    }
    if (options.service == Service::kDb) {
        record(options, peers::DbTranscript(bytes));
        return;
    }
    peers::SignRequest request = peers::CmdhTranscript(bytes);
    record(options, request.transcript);
    using Reply = peers::SignScript::Reply;
    if (request.replyPipe.empty() || options.script.reply == Reply::kNone)
        return;
    std::string reply = options.script.reply == Reply::kEmpty ? std::string()
                                                             : peers::SignReply(options.script, request.replyPipe);
    peers::SendMessages(request.replyPipe, reply);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options))
        return usage();
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::string socketPath;
    int listener = peers::ListenOn(pipeName(options.service), socketPath, options.stall ? 0 : 64);
    if (listener < 0) {
        std::fprintf(stderr, "cgi-peers: cannot serve %s\n", pipeName(options.service));
        return 1;
    }
    std::cout << "ready" << std::endl;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.maxSeconds);
    long served = 0;
    while (options.stall && !stopRequested && std::chrono::steady_clock::now() < deadline)
        usleep(100000);
    while (!options.stall && served < options.maxRequests && !stopRequested &&
           std::chrono::steady_clock::now() < deadline) {
        int client = peers::AcceptClient(listener, 100);
        if (client >= 0) {
            serve(options, client);
            ++served;
        }
    }
    for (int client; !options.stall && served < options.maxRequests && (client = peers::AcceptClient(listener, 0)) >= 0; ++served)
        serve(options, client);
    peers::CloseSocket(listener);
    unlink(socketPath.c_str());
    return 0;
}
