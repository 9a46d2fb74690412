/*
 * Expands line feeds to CR LF and pushes the result to standard output under one deadline, which
 * retries and partial writes share. After a false result, part of the text may already be out.
 */
#include "os/text_stdout.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "os/deadline.h"

namespace OS {

// A CR already in the text is kept, so "a\r\n" becomes "a\r\r\n".
std::string textModeBytes(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16 + 8);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool writeStandardOutputText(const std::string& text, int timeoutMs) {
    std::string bytes = textModeBytes(text);
    const Deadline deadline(timeoutMs);
    size_t done = 0;
    while (done < bytes.size()) {
        // A pipe with room takes PIPE_BUF bytes without blocking; the output's own mode stays
        // as the web server set it.
        pollfd entry{STDOUT_FILENO, POLLOUT, 0};
        const int ready = poll(&entry, 1, deadline.leftMs());
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the time ran out; an event without POLLOUT, such as an error alone, also ends
        // the attempt.
        if (ready <= 0 || !(entry.revents & POLLOUT))
            return false;
        ssize_t n = write(STDOUT_FILENO, bytes.data() + done, std::min<size_t>(bytes.size() - done, PIPE_BUF));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take less than it was offered, so the next round resumes after the bytes that
        // went out.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace OS
