// A byte buffer that grows in blocks and moves its message to a spill file once it is large.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "os/deadline.h"

struct FreeBlock {
    void operator()(uint8_t* block) const { std::free(block); }
};
using BufferBlock = std::unique_ptr<uint8_t, FreeBlock>;

class CAccBuffer {
public:
    static constexpr uint32_t kBlockSize = 1024;
    static constexpr uint32_t kSpillThreshold = 0x200000;

    CAccBuffer() = default;
    virtual ~CAccBuffer();
    CAccBuffer(const CAccBuffer&) = delete;
    CAccBuffer& operator=(const CAccBuffer&) = delete;

    // Appends the bytes: to the block, or to the spill file once the block has reached the
    // threshold. Throws std::bad_alloc when the block cannot grow.
    void Write(uint32_t count, const void* bytes);

    // Creates and opens a new spill file; false (message stays in memory) when none can be made.
    bool CreateSpillFile();
    // Closes the open spill file, keeping its path; false when none was open or the file did
    // not take every byte.
    bool CloseSpillFile();
    // Adopts a spill file opened elsewhere (the stream may be null when it is read to its end),
    // to be deleted when the buffer lets it go.
    void AttachSpillFile(std::FILE* file, const std::string& path);
    bool HasOpenSpillFile() const { return m_pSpillFile != nullptr; }
    const std::string& SpillPath() const { return m_szSpillPath; }

    // Releases the block and an open or adopted spill file, deleting that file.
    void Free();
    // Hands the block over; the buffer is left without block, bytes or capacity.
    BufferBlock DetachBlock();

    const uint8_t* Data() const { return m_pBuffer; }

    // The point that the buffer's file reads (a spill file, the product key that names the spill
    // folder) may not pass; none until it is set.
    void SetReadDeadline(const OS::Deadline& deadline) { m_readDeadline = deadline; }
    const OS::Deadline& ReadDeadline() const { return m_readDeadline; }

protected:
    uint32_t m_dwBufSize = 0;
    uint32_t m_dwBytesUsed = 0;
    uint8_t* m_pBuffer = nullptr;
    std::string m_szSpillPath;
    std::FILE* m_pSpillFile = nullptr;
    bool m_bDeleteSpillFile = false;
    bool m_bSpillWriteFailed = false;
    OS::Deadline m_readDeadline{-1};

private:
    void WriteToSpillFile(uint32_t count, const void* bytes);
};
