// Loads arbitrary bytes as a received message, straight or from a spill file that a small message
// names, or as the reply to the message after a frame that answers it, and reads items from it as
// the input's last byte chooses, bounded or not, then asks that the reply has ended. Every failure
// must be the buffer's exception.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ipc/msg_serializer.h"
#include "ipc/spill_folder.h"
#include "os/utf8_conversion.h"

namespace {

constexpr uint32_t kSpilled = 0x80;      // the bytes lie in a spill file
constexpr uint32_t kOddPathForm = 0x40;  // the spill path names the folder with a double slash
constexpr uint32_t kAsReply = 0x20;      // the bytes follow the frame of a reply to the message
constexpr uint32_t kSignatureBound = 8001;

std::string spillFolder;

void loadSpilled(CMsgSerializer& message, const uint8_t* data, size_t size, bool oddForm) {
    const std::string path = spillFolder + "/mstmpFuzz";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    CMsgSerializer small(u"CMDHSAV2_DATA");
    small.Header().flags = MessageHeader::kFlagInSpillFile;
    small.ResetForWrite();
    small.WriteWString(OS::wideFromUtf8(oddForm ? spillFolder + "//mstmpFuzz" : path));
    message.LoadFromBytes(small.Data(), small.GetLength());
}

// The version, a header with the flags and return code of the input's first eight bytes, and the
// message's own name and identifier, then the rest of the input.
void loadAsReply(CMsgSerializer& message, const uint8_t* data, size_t size) {
    CSerializer frame;
    uint8_t header[MessageHeader::kSize] = {0x20, 0xAC};
    const size_t taken = size < 8 ? size : 8;
    std::memcpy(header + 4, data, taken);
    frame.WriteBytes(header, sizeof header);
    frame.WriteWString(message.GetName());
    frame.WriteWString(message.GetUniqueId());
    frame.Write(static_cast<uint32_t>(size - taken), data + taken);
    message.LoadReply(frame.Data(), frame.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Spill paths are looked up in a private, empty folder.
    char folder[] = "/tmp/msg-buffer-fuzz-XXXXXX";
    if (::mkdtemp(folder)) {
        ::setenv("LUMO_HOME", folder, 1);
        ::setenv("XDG_CACHE_HOME", folder, 1);
    }
    SpillFolder::Find(OS::Deadline(-1), spillFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    uint32_t plan = data[size - 1];
    try {
        CMsgSerializer message(u"CMDHSAV2_DATA");
        const bool asReply = plan & kAsReply;
        if (asReply)
            loadAsReply(message, data, size - 1);
        else if (plan & kSpilled)
            loadSpilled(message, data, size - 1, plan & kOddPathForm);
        else
            message.LoadFromBytes(data, static_cast<uint32_t>(size - 1));
        for (int step = 0; step < 16; ++step, plan = plan * 5 + 1) {
            const uint32_t bound = plan & 8 ? kSignatureBound : CIPCMsgBuffer::kAnyLength;
            switch (plan % 4) {
            case 0: {
                int32_t value;
                message.ReadInt(value);
                break;
            }
            case 1: {
                std::u16string text;
                message.ReadWString(text, bound);
                break;
            }
            case 2: {
                std::string text;
                message.ReadNarrow(text, bound);
                break;
            }
            default: {
                uint8_t bytes[64];
                uint32_t room = sizeof bytes;
                message.ReadBytes(bytes, &room);
                break;
            }
            }
        }
        if (asReply)
            message.RequireReplyEnd();
    } catch (const CIPCMsgBufferException&) {
    }
    return 0;
}
