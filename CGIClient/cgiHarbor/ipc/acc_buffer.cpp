/*
 * Collects a message in a heap block and, once that has a capacity of 2 MiB, in a temporary file.
 * Write picks the destination on each call; while a spill file is open, bytes go there and the
 * block stops growing. CloseSpillFile ends the writing and reports lost bytes, after which the
 * file outlives the buffer; Free deletes a file that is still open or was adopted.
 */
#include "ipc/acc_buffer.h"

#include <cstring>
#include <new>

#include "ipc/spill_folder.h"
#include "os/temp_file.h"

CAccBuffer::~CAccBuffer() { Free(); }

void CAccBuffer::Write(uint32_t count, const void* bytes) {
    // The test looks at the capacity before this write, so the write that reaches 2 MiB stays in
    // memory and the next one moves the block's bytes to the file first, keeping the order. If no
    // file can be made, the block goes on growing.
    if (m_dwBufSize >= kSpillThreshold && !m_pSpillFile && CreateSpillFile())
        WriteToSpillFile(m_dwBytesUsed, m_pBuffer);
    if (m_pSpillFile) {
        WriteToSpillFile(count, bytes);
        return;
    }
    if (count == 0)
        return;
    if (m_dwBufSize - m_dwBytesUsed >= count) {
        std::memcpy(m_pBuffer + m_dwBytesUsed, bytes, count);
        m_dwBytesUsed += count;
        return;
    }
    // The sum brought up to the next whole block, one block more when it is a multiple already.
    const uint64_t grown =
        uint64_t{kBlockSize} * ((uint64_t{m_dwBufSize} + count) / kBlockSize + 1);
    if (grown > UINT32_MAX)
        throw std::bad_alloc();
    // The old block stays in m_pBuffer until realloc succeeds, so a failure leaves the message
    // intact.
    auto* block = static_cast<uint8_t*>(std::realloc(m_pBuffer, grown));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block + m_dwBytesUsed, bytes, count);
    m_pBuffer = block;
    m_dwBytesUsed += count;
    m_dwBufSize = static_cast<uint32_t>(grown);
}

void CAccBuffer::WriteToSpillFile(uint32_t count, const void* bytes) {
    if (count && std::fwrite(bytes, 1, count, m_pSpillFile) != count)
        m_bSpillWriteFailed = true;
}

bool CAccBuffer::CreateSpillFile() {
    std::string folder;
    std::string path;
    std::FILE* file = SpillFolder::Find(m_readDeadline, folder)
                          ? OS::createTempFile(folder, SpillFolder::kFilePrefix, path)
                          : nullptr;
    if (!file) {
        m_szSpillPath.clear();
        return false;
    }
    m_szSpillPath = path;
    m_pSpillFile = file;
    m_bSpillWriteFailed = false;
    return true;
}

bool CAccBuffer::CloseSpillFile() {
    if (!m_pSpillFile)
        return false;
    // fclose writes out what stdio still buffers, so its failure counts as lost bytes too.
    const bool closed = std::fclose(m_pSpillFile) == 0;
    m_pSpillFile = nullptr;
    return closed && !m_bSpillWriteFailed;
}

void CAccBuffer::AttachSpillFile(std::FILE* file, const std::string& path) {
    m_pSpillFile = file;
    m_szSpillPath = path;
    m_bDeleteSpillFile = true;
}

void CAccBuffer::Free() {
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    m_dwBytesUsed = 0;
    m_dwBufSize = 0;
    // A file closed for sending keeps its path: the message names it and its reader owns it.
    // One still open was never sent (or was adopted for reading) and goes.
    if (!m_pSpillFile && !m_bDeleteSpillFile)
        return;
    if (m_pSpillFile) {
        std::fclose(m_pSpillFile);
        m_pSpillFile = nullptr;
    }
    if (!m_szSpillPath.empty())
        OS::removeFile(m_szSpillPath);
    m_szSpillPath.clear();
    m_bDeleteSpillFile = false;
}

BufferBlock CAccBuffer::DetachBlock() {
    BufferBlock block(m_pBuffer);
    m_pBuffer = nullptr;
    m_dwBytesUsed = 0;
    m_dwBufSize = 0;
    return block;
}
