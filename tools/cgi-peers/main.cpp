// cgi-peers: plays one of the three local services that cgiHarbor talks to.
//   cgi-peers --log|--db|--cmdh --transcript FILE [--max-requests N] [--max-seconds S]
//             [--code N] [--signature TEXT] [--flag N] [--reply KIND] [--spill-file PATH]
//             [--connect-after MS] [--never-read] [--stall] [--full-queue] [--declare ITEM=LENGTH]
//             [--spill-size BYTES] [--spill-grow] [--reply-name TEXT] [--reply-id TEXT] [--mark HEX]
//             [--malform ITEM=FORM] [--repeat N] [--trailing N] [--empty-message]
// KIND: normal|short|empty|none|flood|trickle|zeros|short-header|silent|spill-fifo|spill-sparse|
//       spill-large|spill-reply
// --stall serves the pipe but never takes a client; --full-queue serves it with a listen queue that
// its own connection fills, so that every client finds the pipe busy; --never-read takes a client
// and never reads it. --reply flood sends a reply whose signature claims 256 MiB and keeps sending
// until the reader stops; --reply trickle sends the reply one byte per message, 200 ms apart; both
// add a transcript line with the bytes that went out. zeros sends 64 zero bytes; short-header a
// reply whose header item holds 2 bytes; silent connects, sends nothing and holds the connection
// until the reader closes it. The spill kinds make PATH (--spill-file) a FIFO, a 1 GiB sparse file
// of zeros, a file of four 4 MiB items or (spill-reply) a file that holds the normal reply followed
// by zero bytes up to --spill-size, and send a reply that names it as its spill file; --spill-grow
// makes the file at least 64 MiB long and then, once the reply is sent, 64 MiB (of hole) longer
// every 5 ms until it is removed. --declare makes the length field of one item of the normal reply
// (in the pipe or in the spill file) say LENGTH (decimal or 0x hex); ITEM: version|header|name|id|
// signature|flag. --reply-name and --reply-id give the reply another name or identifier than
// CMDHSAV2_DATA and the request's, --mark HEX (eight hex digits) the first four bytes of its header
// instead of 20ac0000, and --malform ITEM=FORM writes one text item (name|id|signature|spill-path)
// malformed: FORM unterminated replaces its terminator by an X, inner-terminator puts a terminator
// and an X in front of it; these four change the reply in the pipe and in its spill file alike.
// --repeat N sends the reply N times on its connection and --trailing N follows it with N bytes;
// --empty-message puts an empty message after the first reply.
// --connect-after pauses MS before connecting to the reply pipe.
// Prints "ready" once the service's pipe is served; writes one JSON line per request to the
// transcript; stops after N requests, S seconds or SIGTERM (taking what is already queued).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "json_line.h"
#include "peer_socket.h"
#include "services.h"
#include "spill_file.h"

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
    bool fullQueue = false;
    bool neverRead = false;
    bool emptyMessage = false;
    long repeat = 1;
    long trailingBytes = 0;
    int connectAfterMs = 0;
    peers::SpillFile spillKind = peers::SpillFile::kFifo;
    uint64_t spillBytes = 0;
    bool spillGrows = false;
    peers::SignScript script;
};

// Eight hex digits as four bytes.
bool markBytes(const std::string& hex, std::string& bytes) {
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: cgi-peers --log|--db|--cmdh --transcript FILE [--max-requests N] [--max-seconds S]\n"
                 "                 [--code N] [--signature TEXT] [--flag N] [--reply KIND] [--spill-file PATH]\n"
                 "                 [--connect-after MS] [--never-read] [--stall] [--full-queue] [--declare ITEM=LENGTH]\n"
                 "                 [--spill-size BYTES] [--spill-grow] [--reply-name TEXT] [--reply-id TEXT] [--mark HEX]\n"
                 "                 [--malform ITEM=FORM] [--repeat N] [--trailing N] [--empty-message]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--log" || arg == "--db" || arg == "--cmdh") {
            options.service = arg == "--log" ? Service::kLog : arg == "--db" ? Service::kDb : Service::kCmdh;
        } else if (arg == "--stall" || arg == "--never-read") {
            (arg == "--stall" ? options.stall : options.neverRead) = true;
        } else if (arg == "--full-queue") {
            options.fullQueue = true;
        } else if (arg == "--empty-message") {
            options.emptyMessage = true;
        } else if (arg == "--spill-grow") {
            options.spillGrows = true;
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
        } else if (arg == "--spill-file") {
            options.script.spillPath = argv[++i];
        } else if (arg == "--connect-after") {
            options.connectAfterMs = std::atoi(argv[++i]);
        } else if (arg == "--spill-size") {
            options.spillBytes = std::strtoull(argv[++i], nullptr, 0);
        } else if (arg == "--reply-name") {
            options.script.name = argv[++i];
        } else if (arg == "--reply-id") {
            options.script.id = argv[++i];
        } else if (arg == "--mark") {
            if (!markBytes(argv[++i], options.script.mark))
                return false;
        } else if (arg == "--repeat") {
            options.repeat = std::atol(argv[++i]);
        } else if (arg == "--trailing") {
            options.trailingBytes = std::atol(argv[++i]);
        } else if (arg == "--malform") {
            const std::string malformation = argv[++i];
            const size_t equals = malformation.find('=');
            const std::string form = equals == std::string::npos ? "" : malformation.substr(equals + 1);
            options.script.malformedItem = malformation.substr(0, equals);
            options.script.malformedForm =
                form == "unterminated" ? peers::TextForm::kUnterminated : peers::TextForm::kInnerTerminator;
            if (!peers::IsTextItem(options.script.malformedItem) || (form != "unterminated" && form != "inner-terminator"))
                return false;
        } else if (arg == "--declare") {
            const std::string declaration = argv[++i];
            const size_t equals = declaration.find('=');
            options.script.declaredItem = peers::ReplyItemIndex(declaration.substr(0, equals));
            if (equals == std::string::npos || options.script.declaredItem < 0)
                return false;
            options.script.declaredLength =
                static_cast<uint32_t>(std::strtoul(declaration.c_str() + equals + 1, nullptr, 0));
        } else if (arg == "--reply") {
            std::string kind = argv[++i];
            using Reply = peers::SignScript::Reply;
            using peers::SpillFile;
            static const struct {
                const char* name;
                Reply reply;
                SpillFile spill;
            } kinds[] = {
                {"normal", Reply::kNormal, SpillFile::kFifo},
                {"short", Reply::kShort, SpillFile::kFifo},
                {"empty", Reply::kEmpty, SpillFile::kFifo},
                {"none", Reply::kNone, SpillFile::kFifo},
                {"flood", Reply::kFlood, SpillFile::kFifo},
                {"trickle", Reply::kTrickle, SpillFile::kFifo},
                {"zeros", Reply::kZeros, SpillFile::kFifo},
                {"short-header", Reply::kShortHeader, SpillFile::kFifo},
                {"silent", Reply::kSilent, SpillFile::kFifo},
                {"spill-fifo", Reply::kSpill, SpillFile::kFifo},
                {"spill-sparse", Reply::kSpill, SpillFile::kSparseZeros},
                {"spill-large", Reply::kSpill, SpillFile::kLargeItems},
                {"spill-reply", Reply::kSpill, SpillFile::kReply},
            };
            auto found = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return kind == k.name; });
            if (found == std::end(kinds))
                return false;
            options.script.reply = found->reply;
            options.spillKind = found->spill;
        } else {
            return false;
        }
    }
    const bool spills = options.script.reply == peers::SignScript::Reply::kSpill;
    return options.service != Service::kNone && !options.transcript.empty() &&
           spills == !options.script.spillPath.empty();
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

// The spill file of a reply, holding the normal reply for the request when it is a kReply file.
bool makeSpillFile(const Options& options, const std::string& replyPipe) {
    peers::SignScript inFile = options.script;
    inFile.reply = peers::SignScript::Reply::kNormal;
    const bool holdsReply = options.spillKind == peers::SpillFile::kReply;
    // A growing file is a step ahead of its reader from the start.
    const uint64_t size = options.spillGrows ? std::max(options.spillBytes, peers::kSpillGrowBytes) : options.spillBytes;
    return peers::MakeSpillFile(options.spillKind, options.script.spillPath,
                                holdsReply ? peers::SignReply(inFile, replyPipe) : "", size);
}

void serve(const Options& options, int client) {
    if (options.neverRead) {
        peers::PauseUnlessStopped(static_cast<int>(options.maxSeconds * 1000), &stopRequested);
        peers::CloseSocket(client);
        return;
    }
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
    const bool spills = options.script.reply == Reply::kSpill;
    if (spills && !makeSpillFile(options, request.replyPipe)) {
        record(options, peers::JsonLine().Text("service", "cmdh").Text("error", "cannot make the spill file").str());
        return;
    }
    const bool empty = options.script.reply == Reply::kEmpty || options.script.reply == Reply::kSilent;
    const std::string one = empty ? std::string() : peers::SignReply(options.script, request.replyPipe);
    std::string reply;
    for (long i = 0; i < options.repeat; ++i)
        reply += one;
    reply.append(static_cast<size_t>(std::max(options.trailingBytes, 0L)), 'T');
    peers::SendPace pace;
    if (options.emptyMessage)
        pace.emptyMessageAt = one.size();
    pace.stop = &stopRequested;
    pace.connectAfterMs = options.connectAfterMs;
    pace.holdOpen = options.script.reply == Reply::kSilent;
    if (options.script.reply == Reply::kFlood)
        pace.fillBytes = peers::kFloodBytes;
    if (options.script.reply == Reply::kTrickle) {
        pace.pieceBytes = 1;
        pace.pauseMs = peers::kTricklePauseMs;
    }
    uint64_t sent = 0;
    peers::SendMessages(request.replyPipe, reply, pace, &sent);
    if (spills && options.spillGrows)
        peers::GrowSpillFile(options.script.spillPath, &stopRequested, static_cast<int>(options.maxSeconds * 1000));
    if (options.script.reply == Reply::kFlood || options.script.reply == Reply::kTrickle)
        record(options, peers::JsonLine()
                            .Text("service", "cmdh")
                            .Text("reply", options.script.reply == Reply::kFlood ? "flood" : "trickle")
                            .Number("bytes", static_cast<int64_t>(reply.size() + pace.fillBytes))
                            .Number("sent", static_cast<int64_t>(sent))
                            .str());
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
    const bool takesNoClient = options.stall || options.fullQueue;
    int listener = peers::ListenOn(pipeName(options.service), socketPath, takesNoClient ? 0 : 64);
    // A queue of one place, taken by a connection of its own.
    const int queued = options.fullQueue ? peers::ConnectTo(pipeName(options.service)) : -1;
    if (listener < 0 || (options.fullQueue && queued < 0)) {
        std::fprintf(stderr, "cgi-peers: cannot serve %s\n", pipeName(options.service));
        return 1;
    }
    std::cout << "ready" << std::endl;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.maxSeconds);
    long served = 0;
    while (takesNoClient && !stopRequested && std::chrono::steady_clock::now() < deadline)
        usleep(100000);
    peers::CloseSocket(queued);
    while (!takesNoClient && served < options.maxRequests && !stopRequested &&
           std::chrono::steady_clock::now() < deadline) {
        int client = peers::AcceptClient(listener, 100);
        if (client >= 0) {
            serve(options, client);
            ++served;
        }
    }
    for (int client; !takesNoClient && served < options.maxRequests && (client = peers::AcceptClient(listener, 0)) >= 0; ++served)
        serve(options, client);
    peers::CloseSocket(listener);
    unlink(socketPath.c_str());
    return 0;
}
