// A named message: version, 16-byte header, name and unique identifier, then the payload items.
// A message too large for memory travels as a spill file whose path the message carries.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/serializer.h"

struct MessageHeader {
    static constexpr uint32_t kSize = 16;
    static constexpr uint32_t kFlagInSpillFile = 2;
    static constexpr uint8_t kMark[4] = {0x20, 0xAC, 0, 0};

    uint8_t mark[4] = {kMark[0], kMark[1], kMark[2], kMark[3]};  // two mark bytes, then two zero bytes
    uint32_t flags = 0;
    int32_t returnCode = 0;
    uint32_t reserved = 0;

    void Encode(uint8_t (&bytes)[kSize]) const;
    void Decode(const uint8_t (&bytes)[kSize]);
    bool HasMessageMark() const;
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
    // Loads the reply to this message as LoadFromBytes does, and throws kind 0 as soon as it shows
    // that it answers another: a header without the message mark, a name or an identifier other
    // than this message's, in the bytes or in the spill file that they name, or bytes after the
    // spill path. The spill file is followed only once its path has passed.
    void LoadReply(const void* bytes, uint32_t count);
    // Throws kind 0 when bytes are left after what has been read of a reply that came whole in its
    // bytes: a reply ends with its record. (The rest of a spill file is not looked at.)
    void RequireReplyEnd();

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
    // The name and identifier of the request that a reply answers.
    struct Request {
        std::u16string name;
        std::u16string uniqueId;
    };

    // LoadFromBytes, checked against the request when one is given.
    void LoadMessage(const void* bytes, uint32_t count, const Request* answered);
    bool LoadSpillFile(const std::u16string& path, const Request* answered);
    // Throws kind 0 unless the frame just read is one of a reply to the request.
    void RequireAnswerTo(const Request& request) const;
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
    bool loadedFromSpillFile = false;
};
