// Records to and from the items of a message buffer.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/msg_buffer.h"

class CSerializer;

struct ISerializer {
    virtual uint32_t GetLength() const = 0;
    virtual CSerializer* GetSerializer() = 0;
    // Reads a byte item into destination when *size can hold it; otherwise stores the item's
    // length in *size, leaves the item unread and returns false.
    virtual bool ReadBytes(void* destination, uint32_t* size) = 0;
    // Writes a byte item; false for a null source.
    virtual bool WriteBytes(const void* source, uint32_t count) = 0;

protected:
    ~ISerializer() = default;
};

// The base of every record that travels in a message.
struct ISerializable {
    virtual ~ISerializable() = default;
    virtual ISerializable* self() { return this; }
    virtual bool Load(ISerializer* serializer) = 0;
    virtual bool Save(ISerializer* serializer) = 0;
};

class CSerializer : public ISerializer, public CIPCMsgBuffer {
public:
    // An empty message holding only the version item, the read position after it.
    CSerializer();

    uint32_t GetLength() const override { return m_dwBytesUsed; }
    CSerializer* GetSerializer() override { return this; }
    bool ReadBytes(void* destination, uint32_t* size) override;
    bool WriteBytes(const void* source, uint32_t count) override;

    CSerializer& Serialize(ISerializable& record);
    CSerializer& Deserialize(ISerializable& record);

    // Empties the buffer down to the version item.
    virtual bool ResetForWrite();
    // Replaces the content with the given message bytes and reads its version item.
    virtual void LoadFromBytes(const void* bytes, uint32_t count);

    void WriteInt(int32_t value);
    // Null writes the empty text.
    void WriteWString(const char16_t* text);
    void WriteWString(const std::u16string& text);
    void ReadInt(int32_t& value);
    // A text item: its units before the terminator that ends it. An item whose last unit is not
    // the terminator, or that holds one before its end, is malformed: it throws kind 0 (read, the
    // text unchanged); one longer than maxBytes throws kind 0 unread.
    void ReadWString(std::u16string& text, uint32_t maxBytes = kAnyLength);
    void ReadNarrow(std::string& text, uint32_t maxBytes = kAnyLength);
    // A narrow item of raw bytes ended by one zero byte, which may hold zero bytes before it; else as
    // ReadNarrow.
    void ReadNarrowBytes(std::string& bytes, uint32_t maxBytes = kAnyLength);

    uint32_t version = 1;

protected:
    void WriteVersion();
    void ReadVersion();
};
