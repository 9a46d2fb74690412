/*
 * Reads items through a cursor over a block that acts as a window on the spill file. The unread
 * bytes lie between m_dwCurPos and m_dwBytesUsed; only when they run short does Refill drop the
 * consumed part and load more from the file. A refill moves the unread bytes to the front or to a
 * new block, so pointers from earlier reads no longer hold.
 */
#include "ipc/msg_buffer.h"

#include <cstring>

#include "ipc/layer_trace.h"
#include "os/temp_file.h"

namespace {

constexpr char kTraceSource[] = "util_ipc_msg_buffer";
constexpr int kSizeErrorLevel = 2;

uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

}  // namespace

void CIPCMsgBuffer::RequireUnread(uint64_t need, int line) {
    if (!m_pBuffer)
        throw CIPCMsgBufferException(CIPCMsgBufferException::kInvalidBuffer, line);
    // Refill returns true after any read it tried, even a short one, so the count is checked
    // again.
    if (!HasUnread(need) && !(Refill(need) && HasUnread(need)))
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, line);
}

uint32_t CIPCMsgBuffer::PeekItemLength() {
    RequireUnread(4, __LINE__);
    return LittleEndian32(m_pBuffer + m_dwCurPos);
}

void CIPCMsgBuffer::ReadUInt32(uint32_t& value) {
    RequireUnread(4, __LINE__);
    value = LittleEndian32(m_pBuffer + m_dwCurPos);
    m_dwLastPos = m_dwCurPos;
    m_dwCurPos += 4;
}

uint64_t CIPCMsgBuffer::BytesLeft() const {
    const uint64_t unread = m_dwBytesUsed - m_dwCurPos;
    return m_pSpillFile ? unread + OS::bytesLeftToRead(m_pSpillFile) : unread;
}

void CIPCMsgBuffer::ReadItem(const uint8_t*& bytes, uint32_t maxLength) {
    uint32_t length;
    ReadUInt32(length);
    if (length > maxLength) {
        IpcTrace::write(kSizeErrorLevel, kTraceSource, __LINE__,
                        "CIPCMsgBuffer::ReadItem() ==> item of %u bytes where at most %u fit",
                        static_cast<unsigned>(length), static_cast<unsigned>(maxLength));
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
    }
    // A length of 0xFFFFFFF0 with 100 bytes left fails the BytesLeft test, so Refill never
    // allocates for it. The 4 extra bytes asked for need not exist; the last test is for the item
    // alone.
    if (!HasUnread(length) &&
        !(length <= BytesLeft() && Refill(uint64_t{length} + 4) && HasUnread(length))) {
        IpcTrace::write(kSizeErrorLevel, kTraceSource, __LINE__,
                        "CIPCMsgBuffer::operator >>() ==> size error  "
                        "(m_dwCurPos[%d]+iTotalBytes[%d]) > m_dwBytesUsed[%d]",
                        static_cast<int32_t>(m_dwCurPos), static_cast<int32_t>(length),
                        static_cast<int32_t>(m_dwBytesUsed));
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
    }
    bytes = m_pBuffer + m_dwCurPos;
    m_dwLastPos = m_dwCurPos;
    m_dwCurPos += length;
}

CIPCMsgBuffer& CIPCMsgBuffer::operator>>(const uint8_t*& bytes) {
    ReadItem(bytes, kAnyLength);
    return *this;
}

bool CIPCMsgBuffer::Refill(uint64_t need) {
    if (!m_pSpillFile || std::feof(m_pSpillFile))
        return false;
    const uint32_t unread = m_dwBytesUsed - m_dwCurPos;
    uint64_t size = m_dwBytesUsed;
    // With 1024 bytes used, the cursor at 1000 and 5000 needed, the new block is 6000 bytes: the
    // 24 unread are copied and up to 5976 read in behind them. When need fits in m_dwBytesUsed,
    // the unread bytes slide to the front and the same window is filled again.
    if (need > m_dwBytesUsed) {
        // The window must grow to hold what is needed.
        size = uint64_t{m_dwCurPos} + need;
        if (size > UINT32_MAX)
            return false;
        auto* block = static_cast<uint8_t*>(std::calloc(size, 1));
        if (!block)
            return false;
        if (unread)
            std::memcpy(block, m_pBuffer + m_dwCurPos, unread);
        std::free(m_pBuffer);
        m_pBuffer = block;
        m_dwBufSize = static_cast<uint32_t>(size);
    } else if (unread) {
        std::memmove(m_pBuffer, m_pBuffer + m_dwCurPos, unread);
    }
    const size_t delivered = OS::readWithin(m_pSpillFile, m_pBuffer + unread, size - unread, m_readDeadline);
    m_dwBytesUsed = static_cast<uint32_t>(unread + delivered);
    m_dwCurPos = 0;
    m_dwLastPos = 0;
    // The path and the delete mark stay when the stream ends, so Free still removes an adopted
    // file; BytesLeft then counts the block alone.
    if (std::feof(m_pSpillFile) || std::ferror(m_pSpillFile)) {
        std::fclose(m_pSpillFile);
        m_pSpillFile = nullptr;
    }
    return true;
}

void CIPCMsgBuffer::Reset() {
    // Free deletes the open spill file and drops the block, so a fresh zeroed one replaces it.
    // Otherwise the block keeps its capacity.
    if (m_pSpillFile) {
        Free();
        m_pBuffer = static_cast<uint8_t*>(std::calloc(kBlockSize, 1));
        if (!m_pBuffer)
            throw std::bad_alloc();
        m_dwBufSize = kBlockSize;
    } else {
        m_dwBytesUsed = 0;
        if (m_pBuffer)
            std::memset(m_pBuffer, 0, m_dwBufSize);
    }
    m_dwCurPos = 0;
    m_dwLastPos = 0;
}
