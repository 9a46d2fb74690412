/*
 * Pins down Base64 in both directions: fixed pairs of text and code, the input that decoding must
 * refuse, and the splitting of long output into lines. Round trips over many lengths then cover
 * what the tables leave out. Inputs and results pass between std::string and Vector<char> by
 * length, so NUL bytes take part like any other.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WebCore::base64Decode;
using WebCore::base64Encode;

Vector<char> bytes(const std::string& text) {
    Vector<char> result;
    result.append(text.data(), text.size());
    return result;
}

std::string text(const Vector<char>& vector) { return std::string(vector.data(), vector.size()); }

TEST(Base64Test, Decode) {
    // Missing fill is accepted, so "QQ" reads like "QQ==". One character over a group of four is
    // refused, with or without fill, as its 6 bits cannot make a byte. In "QU=D" the values 16,
    // 20, 0 and 3 join to the bytes 41 40 03 in hex.
    struct Case {
        std::string input;
        bool ok;
        std::string output;
    } cases[] = {
        {"", true, ""},
        {"QUJD", true, "ABC"},
        {"QQ==", true, "A"},
        {"QQ", true, "A"},
        {"QUI=", true, "AB"},
        {"QUJDREVG", true, "ABCDEF"},
        {"QU=D", true, std::string("A\x40\x03", 3)},  // an inner '=' reads as 0
        {"Q", false, ""},
        {"QUJDR", false, ""},
        {"QUJDR===", false, ""},
        {"====", false, ""},
        {"=", false, ""},
        {"QU JD", false, ""},
        {"QUJD\n", false, ""},
        {"QU\r\nJD", false, ""},
        {"QU-D", false, ""},
        {"QU_D", false, ""},
        {std::string("QU\0D", 4), false, ""},
        {"\xC3\xA9QUJ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Old contents show that decoding replaces the output instead of adding to it. After a
        // failure the output is left unchecked.
        Vector<char> output = bytes("stale");
        EXPECT_EQ(base64Decode(bytes(c.input), output), c.ok);
        if (c.ok) {
            EXPECT_EQ(text(output), c.output);
        }
    }
}

TEST(Base64Test, DecodeTakesACountedPointer) {
    Vector<char> output;
    // Only the first 4 characters may be read. "xx" is valid code too, so reading on would show up
    // as a fourth byte.
    EXPECT_TRUE(base64Decode("QUJDxx", 4, output));
    EXPECT_EQ(text(output), "ABC");
}

TEST(Base64Test, Encode) {
    // The bytes 00 FF 10 split into the values 0, 15, 60 and 16, which are A, P, 8 and Q. FF
    // catches a signed char being widened with its sign. The last case is too short to get a line
    // feed.
    struct Case {
        std::string input;
        bool lineFeeds;
        std::string output;
    } cases[] = {
        {"", false, ""},
        {"A", false, "QQ=="},
        {"AB", false, "QUI="},
        {"ABC", false, "QUJD"},
        {std::string("\0\xFF\x10", 3), false, "AP8Q"},
        {"ABC", true, "QUJD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Vector<char> output = bytes("stale");
        base64Encode(bytes(c.input), output, c.lineFeeds);
        EXPECT_EQ(text(output), c.output);
    }
}

TEST(Base64Test, LineFeedsSplitEvery76Characters) {
    // 57 bytes are 19 groups of 3 and fill exactly one line of 76 characters. 58 bytes need 80
    // characters, so 4 move to a second line; 200 bytes need 268, which is three full lines and
    // 40.
    struct Case {
        size_t inputBytes;
        bool lineFeeds;
        std::vector<size_t> lineLengths;
    } cases[] = {
        {57, false, {76}},
        {57, true, {76}},
        {58, true, {76, 4}},
        {58, false, {80}},
        {114, true, {76, 76}},
        {115, true, {76, 76, 4}},
        {200, true, {76, 76, 76, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputBytes << (c.lineFeeds ? " with" : " without") << " line feeds");
        Vector<char> input;
        for (size_t i = 0; i < c.inputBytes; ++i)
            input.append(static_cast<char>(i * 7));
        Vector<char> output;
        base64Encode(input, output, c.lineFeeds);
        std::string encoded = text(output);

        std::vector<size_t> lineLengths;
        size_t start = 0;
        for (size_t end; (end = encoded.find('\n', start)) != std::string::npos; start = end + 1)
            lineLengths.push_back(end - start);
        // The rest after the last line feed is recorded even when it is empty, so a line feed at
        // the very end would appear as an extra length of 0 and fail the comparison.
        lineLengths.push_back(encoded.size() - start);
        EXPECT_EQ(lineLengths, c.lineLengths);

        // Line feeds are not part of the alphabet: drop them to decode.
        Vector<char> joined;
        for (char ch : encoded)
            if (ch != '\n')
                joined.append(ch);
        Vector<char> decoded;
        ASSERT_TRUE(base64Decode(joined, decoded));
        EXPECT_EQ(text(decoded), text(input));
    }
}

TEST(Base64Test, RoundTripOfEveryByteValueAndTail) {
    // Lengths up to 260 run through all three tail sizes many times, and from 256 on the input
    // holds every byte value. Counting down from 255 puts the high bytes into the short inputs as
    // well.
    for (size_t length = 0; length <= 260; ++length) {
        SCOPED_TRACE(length);
        Vector<char> input;
        for (size_t i = 0; i < length; ++i)
            input.append(static_cast<char>(255 - i));
        Vector<char> encoded, decoded;
        base64Encode(input, encoded, false);
        ASSERT_TRUE(base64Decode(encoded, decoded));
        EXPECT_EQ(text(decoded), text(input));
    }
}

}  // namespace
