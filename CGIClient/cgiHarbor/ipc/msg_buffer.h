// The message buffer: CAccBuffer with a read cursor that takes length-prefixed items back out,
// refilling from an attached spill file. Short or missing data throws CIPCMsgBufferException.
//
// Items (little-endian): a 4-byte length field, then that many bytes. An int item has length 4;
// a narrow text its bytes and a zero byte; a wide text its UTF-16 units and a zero unit.
#pragma once

#include <cstdint>

#include "ipc/acc_buffer.h"
#include "ipc/msg_buffer_exception.h"

class CIPCMsgBuffer : public CAccBuffer {
public:
    // An item read bounded only by what is left of the message.
    static constexpr uint32_t kAnyLength = UINT32_MAX;

    // Reads four bytes.
    void ReadUInt32(uint32_t& value);
    // Reads one item of at most maxLength bytes; the pointer addresses its bytes inside the block
    // until the next read. An item longer than maxLength, or than what is left of the message in
    // the block and its spill file, throws kind 0 before any memory is grown for it.
    void ReadItem(const uint8_t*& bytes, uint32_t maxLength);
    // ReadItem bounded by kAnyLength.
    CIPCMsgBuffer& operator>>(const uint8_t*& bytes);
    // The length field of the next item, left unread.
    uint32_t PeekItemLength();
    // The unread bytes of the block and what is left of the spill file.
    uint64_t BytesLeft() const;

    // Makes at least need unread bytes available from the spill file; false when it cannot.
    bool Refill(uint64_t need);
    // Empties the buffer for reuse.
    void Reset();

protected:
    uint32_t m_dwCurPos = 0;
    uint32_t m_dwLastPos = 0;

private:
    // Throws kind 1 without a block, kind 0 when fewer than need bytes can be had.
    void RequireUnread(uint64_t need, int line);
    bool HasUnread(uint64_t need) const { return uint64_t{m_dwCurPos} + need <= m_dwBytesUsed; }
};
