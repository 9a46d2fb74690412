/*
 * Runs the CGI program as a process of its own against scripted local services and compares its
 * output, and what those services recorded, with exact expected text. A test sets the environment,
 * starts its peers, runs the program through Get or Signed, and reads the transcripts once the
 * peers have stopped. The road under test is the signing exchange, the answer, then the database
 * command, with trace lines going to the log server. Tests with several cases that read a
 * transcript remove it before each run, because they count its lines. One test also traces from
 * the test process itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/round_trip_fixture.h"
#include "CGIClient/cgiHarbor/support/cgi_process.h"
#include "os/scoped_test_env.h"
#include "com/layer_trace.h"
#include "ipc/layer_trace.h"
#include "signing/output_with_sign.h"
#include "trace/debug_log.h"

namespace {

// Gives two lower-case digits per byte, so 0x0c becomes 0c. The loop variable is unsigned because
// a byte such as 0xfe would be a negative index where char is signed.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes)
        out += std::string{digits[b >> 4], digits[b & 15]};
    return out;
}

// Flag 0 gives SA_NEW: 1 and flag 3 gives SA_NEW: 0. A TAB may stand inside a signature, and one
// of exactly kMaxSignatureBytes still passes; FailedExchangesAnswer503OrUnsigned tries one byte
// more.
TEST_F(RoundTrip, SignedAnswerCarriesSignatureAndNewFlag) {
    struct Case {
        std::vector<std::string> script;
        std::string headers;
    } cases[] = {
        {{"--signature", "U2lnbg==", "--flag", "0"}, "SA_SG: U2lnbg==\r\nSA_NEW: 1\r\n"},
        {{"--signature", "x", "--flag", "3"}, "SA_SG: x\r\nSA_NEW: 0\r\n"},
        {{"--signature", "a\tb c"}, "SA_SG: a\tb c\r\nSA_NEW: 1\r\n"},
        {{"--signature", std::string(kMaxSignatureBytes, 's')},
         "SA_SG: " + std::string(kMaxSignatureBytes, 's') + "\r\nSA_NEW: 1\r\n"},
        // An empty message adds nothing to the reply and does not end it.
        {{"--signature", "e", "--empty-message"}, "SA_SG: e\r\nSA_NEW: 1\r\n"},
    };
    for (const auto& c : cases) {
        ProcessResult run = Signed(c.script);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, kHeaders + c.headers + "\r\n" + kBody);
    }
}

// The signed data is the body as sent plus, when SA_RN has a value, that number as four
// little-endian bytes: 12 gives 0c 00 00 00 and -2 gives fe ff ff ff. Text that is no number
// counts as 0, while a missing or empty SA_RN adds no bytes at all. Parameter names match in
// either case.
TEST_F(RoundTrip, RequestCarriesTheSentBodyAndTheRequestNumber) {
    struct Case {
        std::string query;
        std::string signedTail;
    } cases[] = {
        {"SA_ISR=iss&SA_SN=ser", ""},
        {"sa_isr=iss&Sa_Sn=ser&SA_RN=12", std::string("\x0c\0\0\0", 4)},
        {"SA_ISR=iss&SA_SN=ser&SA_RN=abc", std::string(4, '\0')},
        {"SA_ISR=iss&SA_SN=ser&SA_RN=-2", "\xfe\xff\xff\xff"},
        {"SA_ISR=iss&SA_SN=ser&SA_RN=", ""},
    };
    for (const auto& c : cases) {
        std::remove(Transcript("cmdh").c_str());
        Signed({}, c.query);
        std::vector<std::string> lines = ReadLines(Transcript("cmdh"));
        ASSERT_EQ(lines.size(), 1u) << c.query;
        std::smatch id;
        // The identifier differs from run to run, so it is checked for its form here and then put
        // into the expected line and length.
        ASSERT_TRUE(std::regex_search(lines[0], id, std::regex("\"id\":\"(0105CMDHSAV2_DATA-?\\d+_\\d+_\\d+)\"")));
        std::string data = kBody + c.signedTail;
        // Only the identifier and the data change the length between cases. The identifier takes
        // two bytes per character and two for its terminator, the data one byte each and a single
        // zero. A request with SA_RN=12 is therefore four bytes longer than one without, given
        // identifiers of the same length.
        size_t length = 8 + 20 + 4 + 28 + 4 + 2 * (id[1].length() + 1) + 4 + data.size() + 1 + (4 + 8) * 2 + 8;
        EXPECT_EQ(lines[0], "{\"service\":\"cmdh\",\"length\":" + std::to_string(length) +
                                ",\"version\":1,\"header\":\"20ac0000000000000000000000000000\",\"name\":\"CMDHSAV2_DATA\","
                                "\"id\":\"" + id[1].str() + "\",\"data\":\"" + hex(data + '\0') +
                                "\",\"data_length\":" + std::to_string(data.size() + 1) +
                                ",\"issuer\":\"iss\",\"serial\":\"ser\",\"value\":0}")
            << c.query;
    }
}

// Code -65502 alone still yields the page, without a signature; the other failures answer 503.
// Control characters in a signature are refused, since a CR LF would start a header line of the
// signer's choosing. The literal "a\x01" "b" is split because \x01b would be read as the single
// byte 0x1b.
TEST_F(RoundTrip, FailedExchangesAnswer503OrUnsigned) {
    struct Case {
        std::vector<std::string> script;
        std::string output;
    } cases[] = {
        {{"--code", "-65502"}, kUnsigned},
        {{"--code", "7"}, kUnavailable},
        {{"--code", "-1"}, kUnavailable},
        {{"--reply", "short"}, kUnavailable},
        {{"--reply", "empty"}, kUnavailable},
        {{"--signature", "a\r\nSet-Cookie: x"}, kUnavailable},
        {{"--signature", "a\x01" "b"}, kUnavailable},
        {{"--signature", "\x1b[31mred"}, kUnavailable},
        {{"--signature", "a\x7f"}, kUnavailable},
        {{"--signature", "a\x0b"}, kUnavailable},
        {{"--signature", std::string(kMaxSignatureBytes + 1, 's')}, kUnavailable},
        {{"--signature", "", "--flag", "-1"}, kUnavailable},
    };
    for (const auto& c : cases) {
        ProcessResult run = Signed(c.script);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, c.output) << c.script.back();
        EXPECT_TRUE(ReplySockets().empty()) << c.script.back();
    }
}

TEST_F(RoundTrip, EndlessOrTricklingReplyAnswers503AndLeavesNoReplySocket) {
    const std::vector<std::string> base = environment;
    // The flood ends at the size bound long before the 30 s; the trickle would take 30 s.
    for (const char* reply : {"flood", "trickle"}) {
        // Starts again from the fixture's settings, so that the shortened wait applies to the
        // trickle alone.
        environment = base;
        if (std::string(reply) == "trickle")
            environment.push_back("CGIHARBOR_WAIT_MS=1000");
        std::remove(Transcript("cmdh").c_str());
        ProcessResult run = Signed({"--reply", reply});
        EXPECT_EQ(run.exitCode, 0) << reply;
        EXPECT_EQ(run.output, kUnavailable) << reply;
        EXPECT_TRUE(ReplySockets().empty()) << reply;
        // The program stopped taking the reply long before its end.
        std::vector<std::string> lines = ReadLines(Transcript("cmdh"));
        ASSERT_EQ(lines.size(), 2u) << reply;
        // The first line is the request and the second the peer's account of its reply. Fewer
        // bytes sent than the reply has in full shows that the program broke off, not that the
        // peer ran out.
        std::smatch sent;
        ASSERT_TRUE(std::regex_match(lines[1], sent,
                                     std::regex("\\{\"service\":\"cmdh\",\"reply\":\"" + std::string(reply) +
                                                "\",\"bytes\":(\\d+),\"sent\":(\\d+)\\}")))
            << lines[1];
        EXPECT_LT(std::stoll(sent[2]), std::stoll(sent[1])) << reply;
    }
}

TEST_F(RoundTrip, NoCommandHandlerAnswers503) {
    ProcessResult run = Get("SA_ISR=iss&SA_SN=ser");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kUnavailable);
}

TEST_F(RoundTrip, SilentCommandHandlerAnswers503AfterTheReplyWait) {
    // With no reply coming, the run lasts as long as the wait, so a short one is set.
    environment.push_back("CGIHARBOR_WAIT_MS=500");
    EXPECT_EQ(Signed({"--reply", "none"}).output, kUnavailable);
    EXPECT_TRUE(ReplySockets().empty());
}

// These queries name no issuer or serial, so the page comes unsigned and the database command is
// still sent. The last UID wins, whatever the case of its name, and an empty one counts as given.
// Units are listed apart from the text because caf%E9 has four units but five bytes in UTF-8.
TEST_F(RoundTrip, DatabaseCommandFollowsTheAnswer) {
    struct Case {
        std::string query;
        std::string identifier;  // as the peer shows it, in UTF-8
        size_t units;
    } cases[] = {
        {"UID=abc", "abc", 3},
        {"uid=first&Uid=second", "second", 6},
        {"UID=", "", 0},
        {"UID=caf%E9", "caf\xc3\xa9", 4},
        {"UID=" + std::string(1023, 'u'), std::string(1023, 'u'), 1023},  // the longest the 1024-unit buffer takes
    };
    for (const auto& c : cases) {
        std::remove(Transcript("db").c_str());
        BackgroundProcess db;
        StartPeer(db, "db");
        ProcessResult run = Get(c.query);
        db.Stop();
        EXPECT_EQ(run.output, kUnsigned);
        std::vector<std::string> lines = ReadLines(Transcript("db"));
        ASSERT_EQ(lines.size(), 1u) << c.query;
        // Process and thread numbers differ in each run, so fixed letters replace them before the
        // whole line is compared.
        std::string line = std::regex_replace(lines[0], std::regex("\"pid\":\\d+,\"tid\":\\d+"), "\"pid\":P,\"tid\":T");
        std::smatch id;
        ASSERT_TRUE(std::regex_search(line, id, std::regex("\"id\":\"(0105NULL-?\\d+_\\d+_\\d+)\"")));
        std::string module = CGIHARBOR_PATH;
        size_t length = 8 + 20 + 14 + 4 + 2 * (id[1].length() + 1) + 24 + 4 + 2 * (module.size() + 1) + 6;
        // The command name has 16 units, a separator 1, and the three last fields with their
        // separators 8. For abc that makes 16 + 1 + 3 + 8 = 28 units, and with the terminator 29 *
        // 2 = 58 bytes.
        size_t commandUnits = 16 + 1 + c.units + 8;
        EXPECT_EQ(line, "{\"service\":\"db\",\"magic\":\"03071a0e\",\"length\":" + std::to_string(length) +
                            ",\"version\":1,\"header\":\"20ac0000000000000000000000000000\",\"name\":\"NULL\",\"id\":\"" +
                            id[1].str() + "\",\"flag\":1,\"pid\":P,\"tid\":T,\"module\":\"" + module +
                            "\",\"extra\":\"\",\"command\":[\"DB_SET_CONF_FLAG\",\"" + c.identifier +
                            "\",\"1\",\"0\",\"128\"],\"command_bytes\":" + std::to_string((commandUnits + 1) * 2) + "}")
            << c.query;
    }
}

// An identifier that is no single field, or that the 1024-unit buffer cannot take, would set the flag of
// another agent (its first part's, or the agent "").
TEST_F(RoundTrip, NoDatabaseCommandWithoutASingleConvertibleUid) {
    // UIDX must not pass for UID, and 1024 units leave no room for the terminator, one more than
    // the longest case in DatabaseCommandFollowsTheAnswer. The page itself is the same in each
    // case; only the command is held back.
    const std::string queries[] = {
        "", "UIDX=1", "UID=a%09b", "UID=a%0Db", "UID=a%0Ab", "UID=" + std::string(1024, 'u'),
        "UID=" + std::string(131000, '%'),
    };
    for (const std::string& query : queries) {
        std::remove(Transcript("db").c_str());
        BackgroundProcess db;
        StartPeer(db, "db");
        ProcessResult run = Get(query);
        db.Stop();
        EXPECT_EQ(run.output, kUnsigned) << query.substr(0, 16);
        EXPECT_TRUE(ReadLines(Transcript("db")).empty()) << query.substr(0, 16);
    }
}

TEST_F(RoundTrip, EveryTraceLineIsOneLogWriteRecord) {
    BackgroundProcess log;
    StartPeer(log, "log");
    ProcessResult run = Get("UID=x%09y");
    log.Stop();
    EXPECT_EQ(run.output, kUnsigned);
    std::vector<std::string> lines = ReadLines(Transcript("log"));
    ASSERT_GE(lines.size(), 4u);
    std::regex record("\\{\"service\":\"log\",\"bytes\":(\\d+),\"fields\":\\[\"LOG_WRITE\",\"-?\\d+\",\"(\\d+)\",\"(\\d+)\","
                      "\"(-?\\d+)\",\"([^\"]*)\",\"(-?\\d+)\",\"(.*)\"\\]\\}");
    std::vector<std::string> messages;
    for (const auto& line : lines) {
        std::smatch fields;
        ASSERT_TRUE(std::regex_match(line, fields, record)) << line;
        EXPECT_EQ(fields[2], fields[3]) << "one thread";
        EXPECT_EQ(fields[7].str().rfind("[cgiHarbor][cgiHarbor]", 0), 0u) << line;
        // The two bracketed names checked above take 11 characters each, hence 22. What is kept is
        // the fourth field and the bare message.
        messages.push_back(fields[4].str() + " " + fields[7].str().substr(22));
    }
    EXPECT_EQ(messages[0], "4 [cgiHarbor] generate reponse INI");
    // The TAB from the query shows as a blank here, so it does not split the record into more
    // fields.
    EXPECT_EQ(messages[1], "68 GetUID - UID = x y");
    EXPECT_EQ(messages[2], "69 main - UID refused: it holds a TAB, CR or LF");
    EXPECT_EQ(messages[3], "68 OutputCGIWithSign - >>");
}

TEST_F(RoundTrip, ClosedOutputStillEndsTheRoadWithTheDatabaseCommand) {
    BackgroundProcess db, log;
    StartPeer(db, "db");
    StartPeer(log, "log");
    // With its response refused, the program must neither die nor stop early: the evidence is the
    // exit code, the database command and the closing trace line of OutputCGIWithSign.
    ProcessResult run = Get("UID=abc", {false, true});
    db.Stop();
    log.Stop();
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> commands = ReadLines(Transcript("db"));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NE(commands[0].find("\"command\":[\"DB_SET_CONF_FLAG\",\"abc\",\"1\",\"0\",\"128\"]"), std::string::npos);
    std::string trace;
    for (const auto& line : ReadLines(Transcript("log")))
        trace += line + "\n";
    EXPECT_NE(trace.find("]CSimpleCGIStream::Flush - Standard output refused the response\"]"), std::string::npos);
    EXPECT_NE(trace.find("]OutputCGIWithSign - <<\"]"), std::string::npos);
}

// The program's narrow lines are text of the ANSI code page; the database layer's wide lines, met
// here in this process, are UTF-16. Both reach the log server as the text that was traced.
TEST_F(RoundTrip, NonAsciiTraceLinesReachTheLogServerAsTraced) {
    BackgroundProcess log;
    StartPeer(log, "log");
    Get("UID=caf%E9");
    {
        // Points this process at the same pipes as the program, for this block only, so that its
        // line reaches the same log server.
        TestEnv::ScopedEnv pipes("CGIHARBOR_PIPE_DIR", home.path() + "/pipes");
        // Both sinks are saved before Init and put back after the one traced line, so that later
        // tests in this process do not go on tracing to this log server.
        LayerTrace::Sink databaseLayer = LayerTrace::setSink(nullptr);
        IpcTrace::Sink messageLayer = IpcTrace::setSink(nullptr);
        DebugLog::Init("fendebug.ini", "libvxdbg20.so", 2, "cgiHarbor", false);
        LayerTrace::traceW(68, "ADOHelper", 113, "%s - %s", "InternalThrowADOException", "caf\xC3\xA9");
        LayerTrace::setSink(databaseLayer);
        IpcTrace::setSink(messageLayer);
    }
    log.Stop();
    std::string trace;
    for (const auto& line : ReadLines(Transcript("log")))
        trace += line + "\n";
    // The program received the single byte E9, yet the log server shows the two UTF-8 bytes C3 A9.
    EXPECT_NE(trace.find("\"[cgiHarbor][cgiHarbor]GetUID - UID = caf\xC3\xA9\"]"),
              std::string::npos)
        << trace;
    // The second bracket names the process that traced, here the test binary and not the program.
    EXPECT_NE(trace.find("\"68\",\"ADOHelper\",\"113\",\"[cgiHarbor][cgiharbor_tests]InternalThrowADOException - "
                         "caf\xC3\xA9\"]"),
              std::string::npos)
        << trace;
}

// Only the exit code and the page are compared here, not the time taken.
TEST_F(RoundTrip, StalledLogServerLeavesTheAnswerUnchanged) {
    environment.push_back("CGIHARBOR_WAIT_MS=500");  // the one wait for a log server that takes no line
    BackgroundProcess log;
    StartPeer(log, "log", {"--stall"});
    ProcessResult run = Get("UID=abc");
    log.Stop();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kUnsigned);
}

}  // namespace
