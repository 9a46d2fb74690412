/*
 * Opens regular files only and reads them whole or not at all. The size is checked before the
 * first read and again after each piece, and the caller's string changes only once the end of the
 * file was reached within the limits.
 */
#include "os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace OS {

namespace {

constexpr size_t kReadPieceBytes = 64 * 1024;

}  // namespace

int openRegularFile(const std::string& path, bool followLinks) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat info;
    // Tests the open descriptor rather than the path, so a file swapped in afterwards cannot
    // differ from the one tested.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return fd;
    ::close(fd);
    return -1;
}

bool readRegularFile(const std::string& path, uint64_t maxBytes, const Deadline& deadline, std::string& bytes) {
    const int fd = openRegularFile(path, true);
    if (fd < 0)
        return false;
    struct stat info;
    bool whole = ::fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) <= maxBytes;
    std::string content;
    // Read to the end, which a file that grows meanwhile may move beyond the cap.
    while (whole) {
        if (deadline.leftMs() == 0) {
            whole = false;
            break;
        }
        const size_t start = content.size();
        // Asks for up to one byte beyond the cap, so that a file grown too long shows: with a cap
        // of 10, an eleventh byte ends the loop as a failure.
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(kReadPieceBytes, maxBytes + 1 - start));
        content.resize(start + piece);
        const ssize_t got = ::read(fd, &content[start], piece);
        if (got < 0 && errno == EINTR) {
            content.resize(start);
            continue;
        }
        content.resize(start + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got <= 0) {
            // Only a read of zero bytes is the end of the file; an error discards what was read.
            whole = got == 0;
            break;
        }
        whole = content.size() <= maxBytes;
    }
    ::close(fd);
    if (whole)
        bytes = std::move(content);
    return whole;
}

}  // namespace OS
