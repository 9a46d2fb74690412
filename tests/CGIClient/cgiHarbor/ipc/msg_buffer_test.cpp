/*
 * Tests the byte buffer beneath the messages: how its block grows, how items are read in place,
 * and which exception a malformed read throws. An item is a 4-byte length followed by that many
 * bytes. Writes raise m_dwBytesUsed and reads move m_dwCurPos towards it. The tests lay out the
 * bytes by hand, so that a length can claim more than follows it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ipc/msg_buffer.h"
#include "CGIClient/cgiHarbor/ipc/trace_capture.h"

namespace {

// Makes the inherited counters public so that the tests can compare them directly.
struct BufferProbe : CIPCMsgBuffer {
    using CAccBuffer::m_dwBufSize;
    using CAccBuffer::m_dwBytesUsed;
    using CIPCMsgBuffer::m_dwCurPos;

    // Appends the bytes as they are, with no length in front.
    void WriteBytes(const std::vector<uint8_t>& bytes) { Write(static_cast<uint32_t>(bytes.size()), bytes.data()); }
};

// The length is what the item claims, bytesAfter what really follows: (100, 10) gives 14 bytes
// that promise 100.
std::vector<uint8_t> LengthThen(uint32_t length, size_t bytesAfter) {
    std::vector<uint8_t> bytes(4 + bytesAfter, 0x5A);
    std::memcpy(bytes.data(), &length, 4);
    return bytes;
}

TEST(MsgBuffer, GrowsInWholeBlocksWithOneMoreOnAMultiple) {
    // The size is (used / 1024 + 1) * 1024, so 1023 bytes fit one block but 1024 take two. In the
    // last case the second write already brings 2048, and the third does not grow it again.
    const struct {
        std::vector<uint32_t> writes;
        uint32_t bufSize;
    } cases[] = {
        {{1}, 1024},           {{1023}, 1024},      {{1024}, 2048},
        {{1000, 100}, 2048},   {{1024, 1}, 2048},   {{2048}, 3072},
        {{1000, 24, 1}, 2048},
    };
    for (const auto& c : cases) {
        BufferProbe buffer;
        uint32_t total = 0;
        for (uint32_t n : c.writes) {
            buffer.WriteBytes(std::vector<uint8_t>(n, 1));
            total += n;
        }
        EXPECT_EQ(buffer.m_dwBufSize, c.bufSize) << c.writes.size() << " writes, " << total << " bytes";
        EXPECT_EQ(buffer.m_dwBytesUsed, total);
    }
}

TEST(MsgBuffer, ItemLongerThanTheRestTracesAndThrowsOutOfRange) {
    TraceCapture traces;
    BufferProbe buffer;
    buffer.WriteBytes(LengthThen(100, 10));
    const uint8_t* item = nullptr;
    try {
        buffer >> item;
        FAIL() << "no exception";
    } catch (const CIPCMsgBufferException& e) {
        EXPECT_EQ(e.GetCode(), CIPCMsgBufferException::kOutOfRange);
        EXPECT_EQ(e.GetType(), 4);
    }
    // The length itself was consumed before the check 4 + 100 > 14 failed, so the position stays
    // behind it.
    EXPECT_EQ(buffer.m_dwCurPos, 4u);
    EXPECT_TRUE(traces.has(2,
        "CIPCMsgBuffer::operator >>() ==> size error  (m_dwCurPos[4]+iTotalBytes[100]) > m_dwBytesUsed[14]"));
}

TEST(MsgBuffer, MalformedReadsThrowTheirKind) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readItem;
        int32_t kind;
    } cases[] = {
        {"never had a block, item", {}, true, CIPCMsgBufferException::kInvalidBuffer},
        {"never had a block, word", {}, false, CIPCMsgBufferException::kInvalidBuffer},
        {"length field cut short", {7, 0}, true, CIPCMsgBufferException::kOutOfRange},
        {"word cut short", {1, 2, 3}, false, CIPCMsgBufferException::kOutOfRange},
        {"length near 2^32", LengthThen(0xFFFFFFFFu, 10), true, CIPCMsgBufferException::kOutOfRange},
        {"length wrapping past the end", LengthThen(0xFFFFFFF8u, 16), true, CIPCMsgBufferException::kOutOfRange},
    };
    for (const auto& c : cases) {
        BufferProbe buffer;
        // With no write at all the buffer has no block, which is reported as invalid rather than
        // out of range.
        if (!c.bytes.empty())
            buffer.WriteBytes(c.bytes);
        try {
            if (c.readItem) {
                const uint8_t* item;
                buffer >> item;
            } else {
                uint32_t word;
                buffer.ReadUInt32(word);
            }
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CIPCMsgBufferException& e) {
            EXPECT_EQ(e.GetCode(), c.kind) << c.what;
        }
    }
}

TEST(MsgBuffer, ItemsReadInPlaceAndResetEmptiesForReuse) {
    BufferProbe buffer;
    std::vector<uint8_t> bytes = LengthThen(3, 3);
    bytes[4] = 'a';
    buffer.WriteBytes(bytes);
    uint32_t length;
    buffer.ReadUInt32(length);
    EXPECT_EQ(length, 3u);
    // Reset keeps the block but must also take the read position back to 0; otherwise the second
    // read would not end at 4 + 3 = 7.
    buffer.Reset();
    EXPECT_EQ(buffer.m_dwBytesUsed, 0u);
    EXPECT_EQ(buffer.m_dwBufSize, 1024u);
    buffer.WriteBytes(bytes);
    const uint8_t* item;
    buffer >> item;
    // The item points into the buffer's own block and is no copy.
    EXPECT_EQ(item, buffer.Data() + 4);
    EXPECT_EQ(item[0], 'a');
    EXPECT_EQ(buffer.m_dwCurPos, 7u);
}

TEST(MsgBufferException, TextsNameTheKindAndWhereItWasThrown) {
    CIPCMsgBufferException error(CIPCMsgBufferException::kInvalidBuffer, 42);
    EXPECT_EQ(error.GetErrorCode(), 1);
    EXPECT_EQ(error.GetFullText(), u", (1), [util_ipc_msg_buffer.cpp|42]");
    error.SetMessage(u"bad");
    // The message comes first, and the separator after it stays even when the message is empty.
    EXPECT_EQ(error.GetFullText(), u"bad, (1), [util_ipc_msg_buffer.cpp|42]");
    error.SetMessage(nullptr);
    EXPECT_EQ(error.GetMessage(), u"");
    const struct {
        // A code outside 0 to 2 has an empty kind text.
        int32_t code;
        std::u16string text;
    } kinds[] = {{0, u"Out of range"}, {1, u"Invalid buffer"}, {2, u"Not owner"}, {3, u""}, {-1, u""}};
    for (const auto& k : kinds) {
        error.SetCode(k.code);
        EXPECT_EQ(error.GetKindText(), k.text) << k.code;
    }
    // With an empty first argument the full text is the message alone, without code or place.
    OS::CException anonymous(u"", 7);
    anonymous.SetMessage(u"only");
    EXPECT_EQ(anonymous.GetFullText(), u"only");
}

}  // namespace
