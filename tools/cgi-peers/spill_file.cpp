/*
 * Creates the files that a spill reply points to, and can keep one growing while it is being read.
 * Large sizes come from ftruncate, which extends a file with a hole, so that little data is really
 * written. GrowSpillFile works on a file that already exists and paces itself with
 * PauseUnlessStopped.
 */
#include "spill_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "peer_socket.h"

namespace peers {

namespace {

// A file of size bytes: content at its start, the given little-endian words at their offsets,
// zero bytes everywhere else.
bool zeroFile(const std::string& path, uint64_t size, const uint64_t* offsets, int count, uint32_t word,
              const std::string& content = "") {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The size is set first and the content and words are then written into the hole. Empty
    // content passes, since writing zero bytes returns 0.
    bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                ::pwrite(fd, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size());
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    for (int i = 0; made && i < count; ++i)
        made = ::pwrite(fd, bytes, sizeof bytes, static_cast<off_t>(offsets[i])) == sizeof bytes;
    // close stands first so that the descriptor is released even when an earlier step failed.
    return ::close(fd) == 0 && made;
}

}  // namespace

// Whatever is at the path is removed first, since mkfifo fails on an existing name.
bool MakeSpillFile(SpillFile kind, const std::string& path, const std::string& reply, uint64_t size) {
    ::unlink(path.c_str());
    switch (kind) {
    case SpillFile::kFifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case SpillFile::kSparseZeros:
        return zeroFile(path, kSparseSpillBytes, nullptr, 0, 0);
    case SpillFile::kLargeItems: {
        uint64_t offsets[kLargeSpillItems];
        // Each item takes its length word plus its content, so the words lie at 0, 4194308,
        // 8388616 and 12582924, and the file is 16777232 bytes long.
        for (int i = 0; i < kLargeSpillItems; ++i)
            offsets[i] = static_cast<uint64_t>(i) * (4 + kLargeSpillItemBytes);
        return zeroFile(path, offsets[kLargeSpillItems - 1] + 4 + kLargeSpillItemBytes, offsets, kLargeSpillItems,
                        kLargeSpillItemBytes);
    }
    case SpillFile::kReply:
        return zeroFile(path, size > reply.size() ? size : reply.size(), nullptr, 0, 0, reply);
    }
    return false;
}

void GrowSpillFile(const std::string& path, const volatile sig_atomic_t* stop, int maxMs) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    struct stat info;
    // The open descriptor keeps a removed file alive, so removal shows as a link count of zero and
    // not as an error.
    while (::fstat(fd, &info) == 0 && info.st_nlink > 0 && std::chrono::steady_clock::now() < end &&
           ::ftruncate(fd, info.st_size + static_cast<off_t>(kSpillGrowBytes)) == 0 &&
           PauseUnlessStopped(kSpillGrowPauseMs, stop)) {
    }
    ::close(fd);
}

}  // namespace peers
