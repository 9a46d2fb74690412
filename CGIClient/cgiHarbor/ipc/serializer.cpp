#include "ipc/serializer.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "items are little-endian in memory");

namespace {

constexpr uint32_t kIntItemLength = 4;
constexpr int32_t kSerializerVersion = 1;

}  // namespace

CSerializer::CSerializer() {
    WriteVersion();
    ReadVersion();
}

void CSerializer::WriteVersion() { WriteInt(kSerializerVersion); }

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
    WriteBytes(text.c_str(), static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t)));
}

void CSerializer::ReadInt(int32_t& value) {
    uint32_t word;
    ReadUInt32(word);  // the length field, not compared with 4
    ReadUInt32(word);
    value = static_cast<int32_t>(word);
}

void CSerializer::ReadWString(std::u16string& text, uint32_t maxBytes) {
    const uint32_t length = PeekItemLength();
    const uint8_t* item;
    ReadItem(item, maxBytes);
    const uint32_t units = length / 2 >= 1 ? length / 2 - 1 : 0;
    text.resize(units);
    if (units)
        std::memcpy(&text[0], item, units * sizeof(char16_t));
}

void CSerializer::ReadNarrow(std::string& text, uint32_t maxBytes) {
    const uint32_t length = PeekItemLength();
    const uint8_t* item;
    ReadItem(item, maxBytes);
    text.assign(reinterpret_cast<const char*>(item), length >= 1 ? length - 1 : 0);
}
