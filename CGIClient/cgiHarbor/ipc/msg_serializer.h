// A named message: version, 16-byte header, name and unique identifier, then the payload items.
// A message too large for memory travels as a spill file whose path the message carries.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/serializer.h"

struct MessageHeader {
    static constexpr uint32_t kSize = 16;
    static constexpr uint32_t kFlagInSpillFile = 2;

    uint8_t mark[2] = {0x20, 0xAC};
    uint32_t flags = 0;
    int32_t returnCode = 0;
    uint32_t reserved = 0;

    void Encode(uint8_t (&bytes)[kSize]) const;
    void Decode(const uint8_t (&bytes)[kSize]);
};

class CMsgSerializer : public CSerializer {
public:
    // A received name, identifier or spill path names a message, a pipe or a file: a wide text
    // of at most this many bytes, the units of the longest path and its terminator.
    static constexpr uint32_t kMaxTextBytes = 2 * 4096;

    // A null name is "NULL".
    explicit CMsgSerializer(const char16_t* name);

    bool ResetForWrite() override;
    // Throws CIPCMsgBufferException kind 0 when the header item is not 16 bytes long, the name,
    // the identifier or a spill path is no whole wide text within kMaxTextBytes, or a named spill
    // file cannot be loaded.
    void LoadFromBytes(const void* bytes, uint32_t count) override;

    // Readies the message for sending: a spilled one becomes the header items and the path of
    // its file. False when the spill file did not take the whole message.
    bool PatchHeader();
    // PatchHeader, then the block.
    const uint8_t* GetBuffer();
    // Loads a whole message from a spill file in the spill folder (within the read deadline), then
    // owns and deletes the file. False (nothing read, nothing deleted) for any other path; false
    // for an empty file, one whose first four items are beyond their bounds or the file's end, or
    // one not collected within the deadline.
    bool LoadFromSpillFile(const std::u16string& path);

    std::u16string GetUniqueId() const { return uniqueId; }
    const std::u16string& GetName() const { return name; }
    const MessageHeader& Header() const { return header; }
    MessageHeader& Header() { return header; }

private:
    void WriteHeaderItems();
    void ReadHeaderItems();
    bool ReadHeader();
    // A received name, identifier or spill path: a wide text with its terminator within
    // kMaxTextBytes, else kind 0 is thrown.
    void ReadHeaderText(std::u16string& text);

    MessageHeader header;
    std::u16string name;
    std::u16string uniqueId;
    std::u16string receivedSpillPath;
    bool loadingSpillFile = false;
};
