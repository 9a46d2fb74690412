// Feeds bytes to cgiGetVars as a query string or as a POST body on standard input.
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "gatewell.h"

// The first byte steers the run and the rest is the form text: bit 0 picks POST over GET, and bit
// 1 lets the declared length exceed the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool post = data[0] & 1;
    if (!post) {
        // An environment string ends at its first NUL, so such text could not arrive whole.
        if (text.find('\0') != std::string::npos)
            return 0;
        setenv("REQUEST_METHOD", "GET", 1);
        setenv("QUERY_STRING", text.c_str(), 1);
    } else {
        // A memory file takes a body of any length before it is read, and ends after it, so a
        // declared length that is too long meets the end instead of waiting.
        int body = memfd_create("body", 0);
        if (body < 0)
            return 0;
        if (write(body, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            close(body);
            return 0;
        }
        // The duplicate shares this offset; without the rewind the body would read as empty.
        lseek(body, 0, SEEK_SET);
        dup2(body, STDIN_FILENO);
        close(body);
        // A first byte of 3 declares three bytes too many, a first byte of 7 none, as 7 % 7 is 0.
        size_t declared = data[0] & 2 ? text.size() + data[0] % 7 : text.size();
        setenv("REQUEST_METHOD", "POST", 1);
        setenv("CONTENT_TYPE", "application/x-www-form-urlencoded", 1);
        setenv("CONTENT_LENGTH", std::to_string(declared).c_str(), 1);
    }
    char** vars = cgiGetVars(CHARENC_UTF8, false, nullptr, nullptr);
    size_t total = 0;
    // Names and values alternate up to a null name. Reading each string to its end touches all its
    // bytes.
    for (char** pair = vars; pair && pair[0]; pair += 2)
        total += std::string(pair[0]).size() + std::string(pair[1]).size();
    cgiFreeVars(vars, nullptr);
    volatile size_t seen = total;
    (void)seen;
    return 0;
}
