/*
 * Reads a whole regular file into a string, with the kernel confining path resolution to the root
 * directory. The file is opened first and then judged by its descriptor, so type, size and content
 * all belong to the same file even if the path is replaced meanwhile. The caller's string changes
 * only on success.
 */
#include "os/file_read.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace OS {

namespace {

// 2 GiB; a file of exactly this size is still read.
constexpr uint64_t kMaxFileBytes = uint64_t(1) << 31;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int openBeneath(int dirFd, const std::string& path, uint64_t flags) {
    open_how how{};
    how.flags = flags | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(syscall(SYS_openat2, dirFd, path.c_str(), &how, sizeof how));
}

}  // namespace

FileReadResult readFileBeneath(const char* root, const std::string& relativePath, std::string* bytes) {
    // AT_FDCWD is negative, so Descriptor never closes it, and a null root needs its own test
    // below.
    Descriptor rootFd(root ? open(root, O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD);
    if (root && rootFd.get() < 0)
        return FileReadResult::missing;
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; fstat then rejects it as
    // no regular file.
    Descriptor file(openBeneath(rootFd.get(), relativePath, O_RDONLY | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        // Something there that cannot be opened for reading still exists.
        Descriptor probe(openBeneath(rootFd.get(), relativePath, O_PATH));
        return probe.get() < 0 ? FileReadResult::missing : FileReadResult::notReadable;
    }
    struct stat status;
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uint64_t>(status.st_size) > kMaxFileBytes)
        return FileReadResult::notReadable;
    std::string content(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = read(file.get(), &content[done], content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 means the file shrank after fstat; a short read is never passed off as the
        // whole file.
        if (n <= 0)
            return FileReadResult::notReadable;
        done += static_cast<size_t>(n);
    }
    *bytes = std::move(content);
    return FileReadResult::read;
}

}  // namespace OS
