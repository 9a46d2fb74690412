/*
 * Runs the built CGI program as a child process and compares its whole output, headers and body,
 * with what a web server should receive. Each test gets a home folder of its own with a valid
 * settings file, which it may replace or remove before the run; the request goes in through
 * environment variables and, for a POST, standard input. The exit code is expected to be 0 even
 * when the answer is a 500, so failures show only in the output.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CGIClient/cgiHarbor/support/cgi_process.h"

namespace {

const std::string kHeaders = "Pragma: no-cache\r\nContent-type: text/plain;charset=utf-8\r\n\r\n";

std::string iniBody(const std::string& port) {
    return "[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=" + port + "\r\n";
}

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        home.WriteFile("fenscan.ini", "; product settings\r\n[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=52201\r\n");
    }

    // The program can be replaced so that a test may run a copy from another place.
    ProcessResult Get(const std::string& query, const std::string& program = CGIHARBOR_PATH) {
        return RunProcess(program, {"LUMO_HOME=" + home.path(), "LUMO_PIPE_DIR=" + home.path() + "/pipes",
                                    "REQUEST_METHOD=GET", "QUERY_STRING=" + query});
    }

    TempFolder home;
};

TEST_F(Road, AnswersThePortFromTheSettingsFile) {
    ProcessResult run = Get("");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kHeaders + iniBody("52201"));
}

TEST_F(Road, VariablesDoNotChangeAnUnsignedAnswer) {
    // The list includes an empty value, an encoded tab and a malformed escape (%zz); none of them
    // may turn the answer into an error.
    for (const char* query : {"UID=abc", "uid=abc", "Uid=x&UID=y", "UID=", "UID=a%09b", "SA_ISR=&SA_SN=1", "x=%zz+&&"}) {
        ProcessResult run = Get(query);
        EXPECT_EQ(run.exitCode, 0) << query;
        EXPECT_EQ(run.output, kHeaders + iniBody("52201")) << query;
    }
}

TEST_F(Road, MissingSettingsGiveAnEmptyValue) {
    std::filesystem::remove(home.path() + "/fenscan.ini");
    EXPECT_EQ(Get("").output, kHeaders + iniBody(""));
    // The right key under another section must count as missing, so the value is empty again.
    home.WriteFile("fenscan.ini", "[OTHER]\nCLIENT_LOCALSERVER_PORT=1\n");
    EXPECT_EQ(Get("").output, kHeaders + iniBody(""));
}

TEST_F(Road, LongValueIsCutTo259Characters) {
    // One character over the limit loses its last digit, while exactly 259 characters pass whole,
    // which pins the limit from both sides.
    std::string value(260, '7');
    home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=" + value + "\n");
    EXPECT_EQ(Get("").output, kHeaders + iniBody(value.substr(0, 259)));
    value.resize(259);
    home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=" + value + "\n");
    EXPECT_EQ(Get("").output, kHeaders + iniBody(value));
}

TEST_F(Road, ValueInAnsiCodePageLeavesAsUtf8) {
    // In code page 1252 the byte E9 is U+00E9 and 80 is U+20AC, which in UTF-8 are C3 A9 and E2 82
    // AC.
    home.WriteFile("fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=\xE9\x80\n");
    EXPECT_EQ(Get("").output, kHeaders + iniBody("\xC3\xA9\xE2\x82\xAC"));
}

TEST_F(Road, FailedResourceLoadAnswers500Alone) {
    std::string program = home.path() + "/cgiHarbor";
    // Only the executable is copied, so whatever it loads from beside itself is left behind. The
    // answer is then the status line alone, without the usual headers and body.
    std::filesystem::copy_file(CGIHARBOR_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ProcessResult run = Get("", program);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "HTTP/1.1 500 Internal Server Error\r\n\r\n");
}

TEST_F(Road, UnreadableVariablesAnswer500WithTheUnsignedBody) {
    // Unlike a failed resource load, unreadable variables put the 500 line in front of the normal
    // headers and body.
    const std::string answer = "HTTP/1.1 500 Internal Server Error\r\n" + kHeaders + iniBody("52201");
    std::string env = "LUMO_HOME=" + home.path();
    // In order: no method, an unsupported method, a wrong content type, 5 bytes where 9 are
    // announced, a body of 65537 bytes that arrives complete and is still refused, and an encoded
    // zero byte in a value.
    struct Case {
        std::vector<std::string> environment;
        std::string input;
    } cases[] = {
        {{env}, ""},
        {{env, "REQUEST_METHOD=PUT"}, ""},
        {{env, "REQUEST_METHOD=POST", "CONTENT_TYPE=text/plain", "CONTENT_LENGTH=5"}, "UID=a"},
        {{env, "REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded", "CONTENT_LENGTH=9"}, "UID=a"},
        {{env, "REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded", "CONTENT_LENGTH=65537"},
         std::string(65537, 'a')},
        {{env, "REQUEST_METHOD=GET", "QUERY_STRING=UID=a%00b"}, ""},
    };
    for (const auto& c : cases) {
        ProcessResult run = RunProcess(CGIHARBOR_PATH, c.environment, c.input);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, answer) << c.environment.back();
    }
}

TEST_F(Road, BodyThatStallsIsAnsweredAsShort) {
    // Five of nine announced bytes are sent. The answer must equal the one for a short body, and
    // the wait is set to 300 ms to keep the test quick.
    ProcessResult run = RunProcess(CGIHARBOR_PATH,
                                   {"LUMO_HOME=" + home.path(), "CGIHARBOR_WAIT_MS=300", "REQUEST_METHOD=POST",
                                    "CONTENT_TYPE=application/x-www-form-urlencoded", "CONTENT_LENGTH=9"},
                                   "UID=a", {true, false});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "HTTP/1.1 500 Internal Server Error\r\n" + kHeaders + iniBody("52201"));
}

TEST_F(Road, PostBodyIsRead) {
    // The content type carries a charset parameter, which must not stop it from matching, and the
    // length is exactly the 11 bytes of the body.
    ProcessResult run =
        RunProcess(CGIHARBOR_PATH,
                   {"LUMO_HOME=" + home.path(), "REQUEST_METHOD=POST",
                    "CONTENT_TYPE=application/x-www-form-urlencoded; charset=utf-8", "CONTENT_LENGTH=11"},
                   "UID=a+b&x=1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, kHeaders + iniBody("52201"));
}

}  // namespace
