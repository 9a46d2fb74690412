/*
 * Turns records into the items of a message buffer and back. An item is a four-byte length
 * followed by that many bytes; integers, texts and raw bytes all take this form. Reads take the
 * items in turn from one shared position, so a record has to load its fields in the order in which
 * it saved them. Construction, reset and loading each step past the leading version item, which
 * leaves the position at the first item after it.
 */
#include "ipc/serializer.h"

#include <cstring>

#include "ipc/layer_trace.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "items are little-endian in memory");

namespace {

constexpr uint32_t kIntItemLength = 4;
constexpr int32_t kSerializerVersion = 1;
constexpr char kTraceSource[] = "util_serializer";
constexpr int kMalformedTraceLevel = 2;

// The units of an item before the terminator that ends it; false when its last unit is not the
// terminator (an item too short for one, or of a length between whole units, among them) or, unless
// zeros are allowed inside, when it holds one before its end.
template <typename Unit>
bool terminatedText(const uint8_t* item, uint32_t length, bool zerosInside, std::basic_string<Unit>& text) {
    // Refusing a length of 0 here also keeps the subtraction below from wrapping.
    if (length < sizeof(Unit) || length % sizeof(Unit))
        return false;
    // A char16_t item of 6 bytes gives 6 / 2 - 1 = 2 units of text and one terminator.
    const size_t units = length / sizeof(Unit) - 1;
    // Copied rather than read through a cast pointer, as nothing here ensures that the item is
    // aligned for Unit.
    std::basic_string<Unit> read(units + 1, Unit());
    std::memcpy(&read[0], item, length);
    if (read[units] != Unit() || (!zerosInside && read.find(Unit()) != units))
        return false;
    read.resize(units);
    text = std::move(read);
    return true;
}

template <typename Unit>
void readTerminated(CSerializer& items, std::basic_string<Unit>& text, uint32_t maxBytes, bool zerosInside) {
    // Peeked before ReadItem moves on, because the item's pointer comes without its length.
    const uint32_t length = items.PeekItemLength();
    const uint8_t* item;
    items.ReadItem(item, maxBytes);
    if (terminatedText(item, length, zerosInside, text))
        return;
    IpcTrace::write(kMalformedTraceLevel, kTraceSource, __LINE__,
                    "CSerializer::ReadText() ==> item of %u bytes is no text of %zu-byte units ended by its terminator",
                    static_cast<unsigned>(length), sizeof(Unit));
    throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
}

}  // namespace

CSerializer::CSerializer() {
    WriteVersion();
    ReadVersion();
}

void CSerializer::WriteVersion() { WriteInt(kSerializerVersion); }

// The first read puts the item's length field into version, and the second overwrites it with the
// value itself.
void CSerializer::ReadVersion() {
    ReadUInt32(version);
    ReadUInt32(version);
}

bool CSerializer::ReadBytes(void* destination, uint32_t* size) {
    if (!size)
        return false;
    const uint32_t length = PeekItemLength();
    if (*size < length || !destination) {
        *size = length;
        return false;
    }
    // Clears the full capacity, so a 6-byte item read into 16 bytes leaves bytes 6 to 15 zero. On
    // success *size keeps the capacity, not the item's length.
    std::memset(destination, 0, *size);
    const uint8_t* item;
    ReadItem(item, *size);
    if (length)
        std::memcpy(destination, item, length);
    return true;
}

bool CSerializer::WriteBytes(const void* source, uint32_t count) {
    if (!source)
        return false;
    Write(sizeof count, &count);
    Write(count, source);
    return true;
}

CSerializer& CSerializer::Serialize(ISerializable& record) {
    record.self()->Save(this);
    return *this;
}

CSerializer& CSerializer::Deserialize(ISerializable& record) {
    record.self()->Load(this);
    return *this;
}

bool CSerializer::ResetForWrite() {
    Free();
    m_dwCurPos = 0;
    m_dwLastPos = 0;
    WriteVersion();
    ReadVersion();
    return true;
}

void CSerializer::LoadFromBytes(const void* bytes, uint32_t count) {
    Reset();
    // The bytes already hold whole items, so they go in without a length field of their own.
    Write(count, bytes);
    ReadVersion();
}

void CSerializer::WriteInt(int32_t value) {
    const uint32_t length = kIntItemLength;
    Write(sizeof length, &length);
    Write(sizeof value, &value);
}

void CSerializer::WriteWString(const char16_t* text) {
    WriteWString(std::u16string(text ? text : u""));
}

void CSerializer::WriteWString(const std::u16string& text) {
    // The terminator is counted: "ab" takes (2 + 1) * 2 = 6 bytes and an empty text 2, as
    // terminatedText requires.
    WriteBytes(text.c_str(), static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t)));
}

void CSerializer::ReadInt(int32_t& value) {
    uint32_t word;
    ReadUInt32(word);  // the length field, not compared with 4
    ReadUInt32(word);
    value = static_cast<int32_t>(word);
}

void CSerializer::ReadWString(std::u16string& text, uint32_t maxBytes) { readTerminated(*this, text, maxBytes, false); }

void CSerializer::ReadNarrow(std::string& text, uint32_t maxBytes) { readTerminated(*this, text, maxBytes, false); }

// The bytes 61 00 62 00 give three bytes here, while ReadNarrow refuses them for the zero inside.
void CSerializer::ReadNarrowBytes(std::string& bytes, uint32_t maxBytes) { readTerminated(*this, bytes, maxBytes, true); }
