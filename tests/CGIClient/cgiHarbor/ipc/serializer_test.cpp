/*
 * Checks the exact bytes that CSerializer writes and what its readers make of them. A message is a
 * run of items, each a four-byte length followed by its content, and a new serializer already
 * holds one item with the version. Reads start after that item and take the others in the order in
 * which they were written. Malformed items are put together with plain Write calls, and records
 * pass from one serializer to another as bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ipc/serializer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Length 4, then the value 1, both little-endian.
const Bytes kVersionItem = {4, 0, 0, 0, 1, 0, 0, 0};

Bytes Content(const CSerializer& serializer) {
    return Bytes(serializer.Data(), serializer.Data() + serializer.GetLength());
}

// Drops the eight bytes of the version item, so a test can compare just what it wrote itself. The
// serializer must still hold that item.
Bytes AfterVersion(const CSerializer& serializer) {
    Bytes all = Content(serializer);
    return Bytes(all.begin() + kVersionItem.size(), all.end());
}

TEST(Serializer, StartsWithTheVersionItem) {
    CSerializer serializer;
    EXPECT_EQ(Content(serializer), kVersionItem);
    EXPECT_EQ(serializer.version, 1u);
}

// The wide writers add the terminator and count it: two characters give (2 + 1) * 2 = 6 bytes,
// with U+20AC stored as AC 20. WriteBytes adds nothing, so its caller counts the terminator, as in
// "ab" with 3. A null wide string is written like an empty one.
TEST(Serializer, ItemEncodingsAreByteExact) {
    const struct {
        const char* what;
        void (*write)(CSerializer&);
        Bytes bytes;
    } cases[] = {
        {"int", [](CSerializer& s) { s.WriteInt(-2); }, {4, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"narrow", [](CSerializer& s) { s.WriteBytes("ab", 3); }, {3, 0, 0, 0, 'a', 'b', 0}},
        {"wide", [](CSerializer& s) { s.WriteWString(u"a\u20ac"); }, {6, 0, 0, 0, 'a', 0, 0xAC, 0x20, 0, 0}},
        {"wide string", [](CSerializer& s) { s.WriteWString(std::u16string(u"b")); }, {4, 0, 0, 0, 'b', 0, 0, 0}},
        {"null wide", [](CSerializer& s) { s.WriteWString(static_cast<const char16_t*>(nullptr)); }, {2, 0, 0, 0, 0, 0}},
        {"empty bytes", [](CSerializer& s) { s.WriteBytes("", 0); }, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CSerializer serializer;
        c.write(serializer);
        EXPECT_EQ(AfterVersion(serializer), c.bytes) << c.what;
    }
}

TEST(Serializer, ItemsReadBack) {
    CSerializer serializer;
    serializer.WriteInt(123456);
    serializer.WriteWString(u"wide");
    serializer.WriteBytes("narrow", 7);
    serializer.WriteWString(u"");
    serializer.WriteBytes("", 1);
    // The 4 counts a, the inner zero, b and the terminator. ReadNarrowBytes drops just the last,
    // which leaves three bytes.
    serializer.WriteBytes("a\0b", 4);
    int32_t number;
    std::u16string wide, emptyWide;
    std::string narrow, emptyNarrow, bytes;
    serializer.ReadInt(number);
    serializer.ReadWString(wide);
    serializer.ReadNarrow(narrow);
    serializer.ReadWString(emptyWide);
    serializer.ReadNarrow(emptyNarrow);
    serializer.ReadNarrowBytes(bytes);
    EXPECT_EQ(number, 123456);
    EXPECT_EQ(wide, u"wide");
    EXPECT_EQ(narrow, "narrow");
    EXPECT_EQ(emptyWide, u"");
    EXPECT_EQ(emptyNarrow, "");
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

// A text item ends in its terminator and holds no other; raw bytes may hold zeros before it.
TEST(Serializer, TextItemsThatAreNotEndedByTheirOneTerminatorAreRefused) {
    enum Reader { kWide, kNarrow, kNarrowBytes };
    const struct {
        const char* what;
        Reader reader;
        std::string item;
    } cases[] = {
        {"wide: empty item", kWide, ""},
        {"wide: one byte", kWide, std::string(1, '\0')},
        {"wide: odd length", kWide, std::string("a\0\0", 3)},
        {"wide: no terminator", kWide, std::string("a\0b\0", 4)},
        {"wide: terminator inside", kWide, std::string("a\0\0\0b\0\0\0", 8)},
        {"narrow: empty item", kNarrow, ""},
        {"narrow: no terminator", kNarrow, "SIGX"},
        {"narrow: terminator inside", kNarrow, std::string("SIG\0X\0", 6)},
        {"bytes: empty item", kNarrowBytes, ""},
        {"bytes: no terminator", kNarrowBytes, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        CSerializer serializer;
        const uint32_t length = static_cast<uint32_t>(c.item.size());
        // Length and content are written separately, so the item can have a shape that
        // WriteWString would not produce, such as an odd length or no terminator.
        serializer.Write(4, &length);
        serializer.Write(length, c.item.data());
        // A reader that throws must leave its output as it was, so both strings start with a value
        // that can be recognised afterwards.
        std::u16string wide = u"kept";
        std::string narrow = "kept";
        switch (c.reader) {
        case kWide:
            EXPECT_THROW(serializer.ReadWString(wide), CIPCMsgBufferException) << c.what;
            break;
        case kNarrow:
            EXPECT_THROW(serializer.ReadNarrow(narrow), CIPCMsgBufferException) << c.what;
            break;
        case kNarrowBytes:
            EXPECT_THROW(serializer.ReadNarrowBytes(narrow), CIPCMsgBufferException) << c.what;
            break;
        }
        EXPECT_EQ(wide, u"kept") << c.what;
        EXPECT_EQ(narrow, "kept") << c.what;
    }
}

TEST(Serializer, ReadBytesReportsTheSizeItNeedsAndLeavesTheItem) {
    CSerializer serializer;
    serializer.WriteBytes("0123456789", 10);
    char small[4];
    // The size goes in as the room in the buffer and comes back as the size of the item. A refused
    // read does not consume the item, so the caller can try again with more room.
    uint32_t size = sizeof small;
    EXPECT_FALSE(serializer.ReadBytes(small, &size));
    EXPECT_EQ(size, 10u);
    size = 0;
    EXPECT_FALSE(serializer.ReadBytes(nullptr, &size));
    EXPECT_EQ(size, 10u);
    EXPECT_FALSE(serializer.ReadBytes(small, nullptr));
    // The buffer is not initialised, so the six zeros expected after the ten bytes have to come
    // from ReadBytes.
    char large[16];
    size = sizeof large;
    ASSERT_TRUE(serializer.ReadBytes(large, &size));
    EXPECT_EQ(std::memcmp(large, "0123456789\0\0\0\0\0\0", 16), 0);
    // The successful read consumed the last item, so this one runs past the end.
    EXPECT_THROW(serializer.ReadBytes(large, &size), CIPCMsgBufferException);
    EXPECT_FALSE(serializer.WriteBytes(nullptr, 3));
}

// Load must read the fields in the order in which Save writes them, since the items carry no
// names.
struct Pair : ISerializable {
    int32_t number = 0;
    std::u16string text;
    bool Save(ISerializer* s) override {
        s->GetSerializer()->WriteInt(number);
        s->GetSerializer()->WriteWString(text);
        return true;
    }
    bool Load(ISerializer* s) override {
        s->GetSerializer()->ReadInt(number);
        s->GetSerializer()->ReadWString(text);
        return true;
    }
};

TEST(Serializer, RecordsRoundTripThroughLoadFromBytes) {
    Pair out;
    out.number = 7;
    out.text = u"seven";
    CSerializer writer;
    writer.Serialize(out);
    const Bytes message = Content(writer);
    CSerializer reader;
    // If the load appended instead, Deserialize would find 99 as the number.
    reader.WriteInt(99);  // replaced by the load
    reader.LoadFromBytes(message.data(), static_cast<uint32_t>(message.size()));
    Pair in;
    reader.Deserialize(in);
    EXPECT_EQ(in.number, 7);
    EXPECT_EQ(in.text, u"seven");
    EXPECT_TRUE(writer.ResetForWrite());
    EXPECT_EQ(Content(writer), kVersionItem);
}

}  // namespace
