/*
 * Tests the message frame on top of the buffer: version, header, name and identifier, followed by
 * the payload. A new message writes its own frame. LoadFromBytes accepts any well-formed frame,
 * while LoadReply with RequireReplyEnd also demands that the frame answers this message and that
 * nothing follows it. The payload is then read in the order in which it was written. Incoming
 * frames are built with RawMessage, so that malformed ones can be made as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ipc/msg_serializer.h"
#include "CGIClient/cgiHarbor/ipc/raw_message.h"
#include "os/clock.h"
#include "os/process_id.h"
#include "os/thread.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy, so a snapshot stays valid for comparison when the message changes later.
Bytes Content(const CMsgSerializer& message) {
    return Bytes(message.Data(), message.Data() + message.GetLength());
}

// Copies the bytes because the offset need not be aligned; offset + 4 must not pass the end.
uint32_t Word(const Bytes& bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

TEST(MsgSerializer, FreshMessageHoldsVersionHeaderNameAndUniqueId) {
    OS::FakeClock clock;
    // 2^31 does not fit a signed 32-bit number, so the identifier must show this tick as
    // -2147483648.
    clock.tick = 0x80000000u;
    OS::setClock(&clock);
    CMsgSerializer message(u"CMDHSAV2_DATA");
    // Only the constructor needs the fixed tick. Resetting the clock here leaves no pointer to the
    // local object behind.
    OS::setClock(nullptr);

    const std::u16string expectedId =
        u"0105CMDHSAV2_DATA-2147483648_" +
        [] { std::string s = std::to_string(static_cast<int32_t>(OS::currentProcessId())) + "_" +
                             std::to_string(static_cast<int32_t>(OS::currentThreadId()));
             return std::u16string(s.begin(), s.end()); }();
    EXPECT_EQ(message.GetUniqueId(), expectedId);

    const Bytes bytes = Content(message);
    // Eight bytes of version, 4 + 16 for the header item, then each text as a 4-byte length and
    // its UTF-16 units with a terminator. The name takes 2 * (13 + 1) = 28 bytes, which is the
    // length found at offset 28.
    ASSERT_EQ(bytes.size(), 8 + 20 + 4 + 2 * (13 + 1) + 4 + 2 * (expectedId.size() + 1));
    const Bytes header(bytes.begin() + 8, bytes.begin() + 28);
    EXPECT_EQ(header, (Bytes{16, 0, 0, 0, 0x20, 0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Word(bytes, 28), 28u);
    EXPECT_EQ(message.Header().returnCode, 0);
}

TEST(MsgSerializer, NullNameIsNull) {
    // A null pointer and the text "NULL" give the same name; with its terminator that is 5 units,
    // or 10 bytes.
    for (const char16_t* name : {static_cast<const char16_t*>(nullptr), u"NULL"}) {
        CMsgSerializer message(name);
        EXPECT_EQ(message.GetName(), u"NULL");
        EXPECT_EQ(Word(Content(message), 28), 10u);
        EXPECT_EQ(message.GetUniqueId().rfind(u"0105NULL", 0), 0u);
    }
}

// The snapshot is taken after the payload is written, so it shows that neither the frame nor the
// payload is touched.
TEST(MsgSerializer, PatchHeaderLeavesAMessageInMemoryUnchanged) {
    CMsgSerializer message(u"CMDHSAV2_DATA");
    message.WriteBytes("payload", 8);
    const Bytes before = Content(message);
    EXPECT_TRUE(message.PatchHeader());
    EXPECT_EQ(Content(message), before);
    EXPECT_EQ(message.GetBuffer(), message.Data());
}

TEST(MsgSerializer, LoadsAReplyWrittenByAPeer) {
    RawMessage reply = RawMessage::Start(-65502);
    // The length counts the terminating zero: nine letters and one byte.
    reply.Item("signature", 10);
    reply.Int(0);
    CMsgSerializer message(u"CMDHSAV2_DATA");
    message.LoadFromBytes(reply.bytes.data(), static_cast<uint32_t>(reply.size()));
    EXPECT_EQ(message.Header().returnCode, -65502);
    // The identifier now comes from the loaded frame and replaces the one made by the constructor;
    // LoadFromBytes does not require them to match.
    EXPECT_EQ(message.GetUniqueId(), u"0105CMDHSAV2_DATA1_2_3");
    std::string signature;
    // Starts at a value other than the expected 0, so a read that stores nothing is noticed.
    int32_t flag = -1;
    message.ReadNarrow(signature);
    message.ReadInt(flag);
    EXPECT_EQ(signature, "signature");
    EXPECT_EQ(flag, 0);
}

TEST(MsgSerializer, HeaderLongerThanSixteenBytesFailsTheLoad) {
    // 17 is the smallest length that no longer fits the 16-byte header.
    for (uint32_t length : {17u, 64u}) {
        RawMessage reply;
        reply.Int(1);
        reply.Header(0, 0, length);
        reply.Wide(u"N");
        reply.Wide(u"I");
        CMsgSerializer message(u"CMDHSAV2_DATA");
        message.Header().returnCode = 5;
        EXPECT_THROW(message.LoadFromBytes(reply.bytes.data(), static_cast<uint32_t>(reply.size())),
                     CIPCMsgBufferException)
            << length;
    }
    // The item stays unread for a reader that asks with too small a size.
    RawMessage long17;
    long17.Int(1);
    long17.Header(0, 0, 17);
    CSerializer reader;
    reader.LoadFromBytes(long17.bytes.data(), static_cast<uint32_t>(long17.size()));
    uint8_t header[16];
    uint32_t size = sizeof header;
    // Too little room is not an exception at this level: the call returns false and reports the
    // needed length through size.
    EXPECT_FALSE(reader.ReadBytes(header, &size));
    EXPECT_EQ(size, 17u);
}

TEST(MsgSerializer, ShortHeaderOrTextsWithoutTerminatorFailTheLoad) {
    struct Case {
        const char* what;
        uint32_t headerLength;
        std::vector<uint8_t> name;
    } cases[] = {
        {"empty header", 0, {'N', 0, 0, 0}},
        {"mark alone", 2, {'N', 0, 0, 0}},
        {"15 bytes", 15, {'N', 0, 0, 0}},
        {"empty name item", 16, {}},
        {"one-byte name item", 16, {0}},
        {"odd name item", 16, {'N', 0, 0}},
    };
    // The first three cases spoil only the header and the last three only the name. The rest of
    // the frame is well formed, so the exception must come from the spoilt item.
    for (const auto& c : cases) {
        RawMessage reply;
        reply.Int(1);
        std::vector<uint8_t> header(c.headerLength, 0);  // a return code of 0 where it is long enough
        // An empty header has no bytes to write the mark into.
        if (c.headerLength >= 2)
            header[0] = 0x20, header[1] = 0xAC;
        reply.Item(header.data(), c.headerLength);
        reply.Item(c.name.data(), static_cast<uint32_t>(c.name.size()));
        reply.Wide(u"I");
        reply.Item("ok", 3);
        reply.Int(0);
        CMsgSerializer message(u"CMDHSAV2_DATA");
        EXPECT_THROW(message.LoadFromBytes(reply.bytes.data(), reply.size()), CIPCMsgBufferException) << c.what;
    }
}

TEST(MsgSerializer, EveryTruncatedReplyThrowsTheBufferException) {
    RawMessage reply = RawMessage::Start(0);
    const size_t complete = reply.bytes.size();
    // Runs from no bytes at all up to one byte short of the frame. The complete frame is left out
    // because it is well formed.
    for (size_t cut = 0; cut < complete; ++cut) {
        CMsgSerializer message(u"CMDHSAV2_DATA");
        EXPECT_THROW(message.LoadFromBytes(reply.bytes.data(), static_cast<uint32_t>(cut)),
                     CIPCMsgBufferException)
            << "cut at " << cut;
    }
}

}  // namespace

namespace {

// A reply as a peer writes it: version, header with the given mark, name, identifier, then a
// signature and a flag.
RawMessage ReplyFrame(const std::string& mark, const std::u16string& name, const std::u16string& id) {
    RawMessage reply;
    reply.Int(1);
    std::vector<uint8_t> header(16, 0);
    // Reads exactly four bytes, so the mark must hold at least that many.
    std::memcpy(header.data(), mark.data(), 4);
    reply.Item(header.data(), 16);
    reply.Wide(name);
    reply.Wide(id);
    reply.Item("sig", 4);
    reply.Int(0);
    return reply;
}

TEST(MsgSerializer, ReplyMustAnswerTheRequestWithNothingAfterIt) {
    // The length is given because the mark contains zero bytes, at which a plain C string would
    // end.
    const std::string mark("\x20\xAC\0\0", 4);
    // Each refused case differs from the good reply in a single respect, so its failure points to
    // one check.
    const struct {
        const char* what;
        std::string mark;
        std::u16string name;
        bool otherId;
        size_t after;
        bool answers;
    } cases[] = {
        {"the reply", mark, u"CMDHSAV2_DATA", false, 0, true},
        {"another identifier", mark, u"CMDHSAV2_DATA", true, 0, false},
        {"another name", mark, u"OTHER_MSG", false, 0, false},
        {"mark DEADBEEF", "\xDE\xAD\xBE\xEF", u"CMDHSAV2_DATA", false, 0, false},
        {"zero bytes of the mark not zero", std::string("\x20\xAC\0\1", 4), u"CMDHSAV2_DATA", false, 0, false},
        {"one byte after it", mark, u"CMDHSAV2_DATA", false, 1, false},
    };
    for (const auto& c : cases) {
        CMsgSerializer message(u"CMDHSAV2_DATA");
        // The matching identifier has to be taken from this message, as it is made at construction
        // and cannot be written into the table.
        RawMessage reply = ReplyFrame(c.mark, c.name, c.otherId ? u"0105CMDHSAV2_DATA1_2_3" : message.GetUniqueId());
        reply.bytes.resize(reply.bytes.size() + c.after, 'T');
        // Loading, reading and the end check run as one step, because a surplus byte can be told
        // from payload only after both items have been read.
        auto loadAndRead = [&] {
            message.LoadReply(reply.bytes.data(), reply.size());
            std::string signature;
            int32_t flag;
            message.ReadNarrow(signature);
            message.ReadInt(flag);
            message.RequireReplyEnd();
        };
        if (c.answers)
            EXPECT_NO_THROW(loadAndRead()) << c.what;
        else
            EXPECT_THROW(loadAndRead(), CIPCMsgBufferException) << c.what;
        // The same bytes load as a message of their own.
        CMsgSerializer any(u"CMDHSAV2_DATA");
        EXPECT_NO_THROW(any.LoadFromBytes(reply.bytes.data(), reply.size())) << c.what;
    }
}

}  // namespace
