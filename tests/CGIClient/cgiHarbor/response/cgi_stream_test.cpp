/*
 * Pins the exact bytes that CSimpleCGIStream collects: Response() gives status, headers, an empty
 * line and the body, while GetData() gives the body alone, in the form that gets signed.
 */
#include <gtest/gtest.h>

#include "os/text_stdout.h"
#include "response/cgi_stream.h"

namespace {

// A CR that already stands before an LF is kept, so CR LF becomes CR CR LF.
TEST(CgiStream, GetDataTurnsEveryLfIntoCrLf) {
    struct Case {
        const char* body;
        const char* data;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        CSimpleCGIStream stream;
        stream << c.body;
        // Old content must be replaced, not added to.
        std::string data = "previous";
        stream.GetData(data);
        EXPECT_EQ(data, c.data) << c.body;
    }
}

TEST(CgiStream, SentBytesOfTheBodyAreTheSignedBytes) {
    CSimpleCGIStream stream;
    stream.AddHeader("Pragma: no-cache\n");
    stream << "x\r\ny\n" << "\xE9";
    std::string data;
    stream.GetData(data);
    std::string sent = OS::textModeBytes(stream.Response());
    EXPECT_EQ(sent, "Pragma: no-cache\r\n\r\n" + data);
    EXPECT_EQ(data, "x\r\r\ny\r\n\xC3\xA9");
}

TEST(CgiStream, StatusHeadersAndBodyInOrder) {
    CSimpleCGIStream stream;
    EXPECT_EQ(stream.Response(), "\n");
    stream.SetStatus("HTTP/1.1 503 Service Unavailable\n");
    EXPECT_EQ(stream.Response(), "HTTP/1.1 503 Service Unavailable\n\n");
    stream.AddHeader("A: 1\n");
    stream.SetSignature("sig");
    stream.SetNewFlag(true);
    stream.SetNewFlag(false);
    // The null text adds nothing, both SetNewFlag calls leave a header line of their own, and
    // Reset below drops the body alone.
    stream << -2 << static_cast<const char*>(nullptr);
    EXPECT_EQ(stream.Response(), "HTTP/1.1 503 Service Unavailable\nA: 1\nSA_SG: sig\nSA_NEW: 1\nSA_NEW: 0\n\n-2");
    stream.Reset();
    EXPECT_EQ(stream.Response(), "HTTP/1.1 503 Service Unavailable\nA: 1\nSA_SG: sig\nSA_NEW: 1\nSA_NEW: 0\n\n");
}

}  // namespace
