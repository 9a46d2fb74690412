// Loads arbitrary bytes as a received message and reads items from it as the input's last byte
// chooses. Every failure must be the buffer's exception.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ipc/msg_serializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Spill paths are looked up in a private, empty folder.
    char folder[] = "/tmp/msg-buffer-fuzz-XXXXXX";
    if (::mkdtemp(folder)) {
        ::setenv("LUMO_HOME", folder, 1);
        ::setenv("XDG_CACHE_HOME", folder, 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    uint32_t plan = data[size - 1];
    try {
        CMsgSerializer message(u"CMDHSAV2_DATA");
        message.LoadFromBytes(data, static_cast<uint32_t>(size - 1));
        for (int step = 0; step < 16; ++step, plan = plan * 5 + 1) {
            switch (plan % 4) {
            case 0: {
                int32_t value;
                message.ReadInt(value);
                break;
            }
            case 1: {
                std::u16string text;
                message.ReadWString(text);
                break;
            }
            case 2: {
                std::string text;
                message.ReadNarrow(text);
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
    } catch (const CIPCMsgBufferException&) {
    }
    return 0;
}
