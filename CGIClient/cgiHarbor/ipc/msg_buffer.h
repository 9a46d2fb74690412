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
    // Reads four bytes.
    void ReadUInt32(uint32_t& value);
    // Reads one item; the pointer addresses its bytes inside the block until the next read.
    CIPCMsgBuffer& operator>>(const uint8_t*& bytes);
    // The length field of the next item, left unread.
    uint32_t PeekItemLength();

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
