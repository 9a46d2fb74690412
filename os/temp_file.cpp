/*
 * Wraps file descriptors in stdio streams for temporary files and plain reading, and adds reads
 * bounded by a deadline and folder resolution. Once fdopen succeeds the stream owns the
 * descriptor, so the caller's fclose closes both; until then each failure path here must close it.
 */
#include "os/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "os/regular_file.h"

namespace OS {

namespace {

constexpr size_t kReadPieceBytes = 64 * 1024;

}  // namespace

std::FILE* createTempFile(const std::string& folder, const std::string& prefix, std::string& path) {
    std::string pattern = folder;
    if (pattern.empty() || pattern.back() != '/')
        pattern += '/';
    pattern += prefix + "XXXXXX";
    // mkostemp overwrites the six X in place, so it needs a writable, terminated copy: "/tmp" and
    // "job" give "/tmp/jobXXXXXX" going in and the real name coming out.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(name.data());
        return nullptr;
    }
    // Set only on success; after a failure the caller's path keeps its old value.
    path = name.data();
    return file;
}

std::FILE* openFileForReading(const std::string& path) {
    const int fd = openRegularFile(path, false);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

uint64_t bytesLeftToRead(std::FILE* file) {
    struct stat info;
    const off_t position = ::ftello(file);
    if (position < 0 || ::fstat(::fileno(file), &info) != 0 || info.st_size < position)
        return 0;
    return static_cast<uint64_t>(info.st_size - position);
}

size_t readWithin(std::FILE* file, void* bytes, size_t count, const Deadline& deadline) {
    auto* into = static_cast<uint8_t*>(bytes);
    size_t done = 0;
    while (done < count && deadline.leftMs() != 0) {
        // A count of 150000 is read as 65536, 65536 and 18928 bytes, with the deadline looked at
        // before each piece.
        const size_t piece = std::min(kReadPieceBytes, count - done);
        const size_t got = std::fread(into + done, 1, piece, file);
        done += got;
        if (got < piece)
            break;
    }
    return done;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string resolvedFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return {};
    // A path ending in a slash has no filename part, so parent_path drops the slash; the root "/"
    // is its own parent and stays.
    return (resolved.has_filename() ? resolved : resolved.parent_path()).string();
}

}  // namespace OS
