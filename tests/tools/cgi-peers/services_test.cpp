/*
 * Checks the byte formats the peers speak: transcripts of received messages as JSON, and the
 * replies SignReply builds from a SignScript. Small helpers put the expected bytes together from
 * length-prefixed items. The UTF-16 conversion they rely on is itself checked against literal
 * bytes, and later tests change one part of the script at a time to get failing or malformed
 * replies.
 */
#include <gtest/gtest.h>

#include <string>

#include "services.h"
#include "wire_reader.h"

namespace {

// Four bytes, lowest first, whatever the machine's own order: 0x3FFFFF00 becomes 00 FF FF 3F.
std::string word(uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// The length counts the content without itself, so item(word(7)) is 04 00 00 00 07 00 00 00.
std::string item(const std::string& content) { return word(static_cast<uint32_t>(content.size())) + content; }

// Two bytes a character and two for the terminator: "r" takes 4 bytes.
std::string wide(const std::string& ascii) { return peers::Utf8ToUtf16LeZ(ascii); }

TEST(PeerWire, Utf16RoundTripAndSurrogates) {
    // The lengths are given because the text holds NUL bytes; six bytes are the three units 0061,
    // 00E9 and 20AC.
    EXPECT_EQ(peers::Utf16LeToUtf8(std::string("a\0\xe9\0\xac\x20", 6)), "a\xc3\xa9\xe2\x82\xac");
    // The units D83D DE00 form the pair for U+1F600. The first half alone, on the next line,
    // becomes U+FFFD.
    EXPECT_EQ(peers::Utf16LeToUtf8(std::string("\x3d\xd8\x00\xde", 4)), "\xf0\x9f\x98\x80");
    EXPECT_EQ(peers::Utf16LeToUtf8(std::string("\x3d\xd8", 2)), "\xef\xbf\xbd");
    EXPECT_EQ(peers::Utf8ToUtf16LeZ("\xf0\x9f\x98\x80"), std::string("\x3d\xd8\x00\xde\0\0", 6));
}

TEST(PeerTranscripts, LogRecordFieldsAndMalformedLines) {
    // 17 characters and the terminator make 18 units, hence 36 bytes.
    EXPECT_EQ(peers::LogTranscript(wide("LOG_WRITE\t1\t2\t\"q\"")),
              "{\"service\":\"log\",\"bytes\":36,\"fields\":[\"LOG_WRITE\",\"1\",\"2\",\"\\\"q\\\"\"]}");
    EXPECT_EQ(peers::LogTranscript("abc"), "{\"service\":\"log\",\"error\":\"not a terminated UTF-16 line\",\"bytes\":3,\"hex\":\"616263\"}");
}

TEST(PeerTranscripts, SignRequestAndItsReply) {
    // The header has 16 bytes: a four-byte mark and three words.
    std::string header("\x20\xac\0\0", 4);
    header += std::string(12, '\0');
    // The items come in a fixed order: version, header, name, reply pipe, data, issuer, serial and
    // value.
    std::string request = item(word(1)) + item(header) + item(wide("CMDHSAV2_DATA")) + item(wide("0105CMDHSAV2_DATA1_2_3")) +
                          item(std::string("ab\0", 3)) + item(wide("i")) + item(wide("s")) + item(word(0));
    peers::SignRequest parsed = peers::CmdhTranscript(request);
    EXPECT_EQ(parsed.replyPipe, "0105CMDHSAV2_DATA1_2_3");
    // The data keeps its NUL byte in both the hex text and the length.
    EXPECT_NE(parsed.transcript.find("\"data\":\"616200\",\"data_length\":3,\"issuer\":\"i\",\"serial\":\"s\",\"value\":0}"),
              std::string::npos);

    peers::SignScript script;
    script.code = 0;
    script.signature = "S";
    script.flag = 9;
    std::string reply = peers::SignReply(script, "r");
    // The reply repeats the first eight header bytes; the third group of four carries the script's
    // code.
    std::string replyHeader = header.substr(0, 8) + word(0) + word(0);
    EXPECT_EQ(reply, item(word(1)) + item(replyHeader) + item(wide("CMDHSAV2_DATA")) + item(wide("r")) +
                         item(std::string("S\0", 2)) + item(word(9)));
    // A negative code travels as its two's complement, so -65502 is 0xFFFF0022. With a code other
    // than 0 the signature and flag items are left out.
    script.code = -65502;
    EXPECT_EQ(peers::SignReply(script, "r"),
              item(word(1)) + item(header.substr(0, 8) + word(0xFFFF0022) + word(0)) + item(wide("CMDHSAV2_DATA")) + item(wide("r")));
    script.reply = peers::SignScript::Reply::kShort;
    // Ten bytes hold the eight of a version item but not the whole length field after it.
    EXPECT_EQ(peers::SignReply(script, "r").size(), 10u);
}

TEST(PeerTranscripts, MalformedAndSpilledReplies) {
    using Reply = peers::SignScript::Reply;
    // The name and identifier items are the same in the short-header and the spilled reply.
    const std::string frame = item(wide("CMDHSAV2_DATA")) + item(wide("r"));
    // kZeros has no items at all, and kShortHeader keeps two bytes of the header. kSpill puts 2 in
    // the header's second group of four and sends the spill path in place of signature and flag.
    struct Case {
        Reply reply;
        std::string bytes;
    } cases[] = {
        {Reply::kZeros, std::string(64, '\0')},
        {Reply::kShortHeader, item(word(1)) + item("\x20\xac") + frame + item(std::string("ok\0", 3)) + item(word(0))},
        {Reply::kSpill, item(word(1)) + item(std::string("\x20\xac\0\0", 4) + word(2) + word(0) + word(0)) + frame +
                            item(wide("/s/mstmpX"))},
    };
    for (const auto& c : cases) {
        peers::SignScript script;
        script.reply = c.reply;
        script.signature = "ok";
        script.spillPath = "/s/mstmpX";
        EXPECT_EQ(peers::SignReply(script, "r"), c.bytes) << static_cast<int>(c.reply);
    }
}

TEST(PeerTranscripts, DeclaredLengthReplacesOneItemsLengthField) {
    peers::SignScript script;
    script.signature = "ok";
    script.flag = 7;
    // Listed in reply order, so that the position here equals what ReplyItemIndex returns for the
    // name.
    const std::string items[] = {word(1), std::string("\x20\xac\0\0", 4) + word(0) + word(0) + word(0),
                                 wide("CMDHSAV2_DATA"), wide("r"), std::string("ok\0", 3), word(7)};
    const char* names[] = {"version", "header", "name", "id", "signature", "flag"};
    for (int declared = 0; declared < 6; ++declared) {
        ASSERT_EQ(peers::ReplyItemIndex(names[declared]), declared);
        script.declaredItem = declared;
        // Almost 1 GiB, far more than follows. Only the length field changes; the content keeps
        // its real size.
        script.declaredLength = 0x3FFFFF00;
        std::string expected;
        for (int i = 0; i < 6; ++i)
            expected += (i == declared ? word(0x3FFFFF00) : word(static_cast<uint32_t>(items[i].size()))) + items[i];
        EXPECT_EQ(peers::SignReply(script, "r"), expected) << names[declared];
    }
    // The script still declares item 5, the flag, from the last pass. Four items remain: 16 bytes
    // of length fields and 4 + 16 + 28 + 4 of content, 68 in all.
    script.code = 5;  // no signing record: the declared item is not there
    EXPECT_EQ(peers::SignReply(script, "r").size(), 4 * 4 + items[0].size() + items[1].size() + items[2].size() + items[3].size());
    EXPECT_EQ(peers::ReplyItemIndex("payload"), -1);
}

TEST(PeerTranscripts, ReplyFrameAndTextItemsCanBeAnothersOrMalformed) {
    const std::string mark("\x20\xac\0\0", 4), rest = word(0) + word(0) + word(0);
    // The two items that close a successful reply; the signature is single-byte text with one NUL,
    // not UTF-16.
    const std::string signing = item(std::string("ok\0", 3)) + item(word(0));
    const struct {
        const char* what;
        // Changes one point of a valid script. The lambdas capture nothing, so they convert to a
        // plain function pointer.
        void (*script)(peers::SignScript&);
        std::string bytes;
    } cases[] = {
        {"name", [](peers::SignScript& s) { s.name = "OTHER_MSG"; },
         item(word(1)) + item(mark + rest) + item(wide("OTHER_MSG")) + item(wide("r")) + signing},
        {"identifier", [](peers::SignScript& s) { s.id = "other"; },
         item(word(1)) + item(mark + rest) + item(wide("CMDHSAV2_DATA")) + item(wide("other")) + signing},
        {"mark", [](peers::SignScript& s) { s.mark = "\xde\xad\xbe\xef"; },
         item(word(1)) + item("\xde\xad\xbe\xef" + rest) + item(wide("CMDHSAV2_DATA")) + item(wide("r")) + signing},
        {"signature unterminated",
         [](peers::SignScript& s) { s.malformedItem = "signature"; },
         item(word(1)) + item(mark + rest) + item(wide("CMDHSAV2_DATA")) + item(wide("r")) + item("okX") + item(word(0))},
        {"identifier with an inner terminator",
         [](peers::SignScript& s) {
             // The text ends after "r", but an "X" and a second terminator follow inside the same
             // item.
             s.malformedItem = "id";
             s.malformedForm = peers::TextForm::kInnerTerminator;
         },
         item(word(1)) + item(mark + rest) + item(wide("CMDHSAV2_DATA")) + item(std::string("r\0\0\0X\0\0\0", 8)) +
             signing},
        {"spill path unterminated",
         [](peers::SignScript& s) {
             // An unterminated text has "X" where its terminator belongs, so the item's length
             // stays the same: 6 bytes for "/s".
             s.reply = peers::SignScript::Reply::kSpill;
             s.malformedItem = "spill-path";
         },
         item(word(1)) + item(mark + word(2) + word(0) + word(0)) + item(wide("CMDHSAV2_DATA")) + item(wide("r")) +
             item(std::string("/\0s\0X\0", 6))},
    };
    for (const auto& c : cases) {
        // A fresh script for each case, so that no change carries over into the next.
        peers::SignScript script;
        script.signature = "ok";
        script.spillPath = "/s";
        c.script(script);
        EXPECT_EQ(peers::SignReply(script, "r"), c.bytes) << c.what;
    }
    for (const char* name : {"name", "id", "signature", "spill-path"})
        EXPECT_TRUE(peers::IsTextItem(name)) << name;
    EXPECT_FALSE(peers::IsTextItem("flag"));
}

TEST(PeerTranscripts, ShortMessagesAreReportedNotRead) {
    // A version item with nothing behind it is no complete frame, and the transcript says so
    // instead of reading on.
    EXPECT_NE(peers::CmdhTranscript(item(word(1))).transcript.find("\"error\":\"unreadable message frame\""), std::string::npos);
    // The second word announces 100 bytes that are not there. With 0 in its place the header
    // passes, and the message after it is what cannot be read.
    EXPECT_NE(peers::DbTranscript(word(0x0E1A0703) + word(100)).find("\"error\":\"short header\""), std::string::npos);
    EXPECT_NE(peers::DbTranscript(word(0x0E1A0703) + word(0) + wide("X")).find("\"error\":\"unreadable header message\""),
              std::string::npos);
}

}  // namespace
