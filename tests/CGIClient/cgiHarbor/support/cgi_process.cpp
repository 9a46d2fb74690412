/*
 * Starts programs with fork and execve for the tests and records how they end. RunProcess sees one
 * program through to its end: a thread feeds its input, a second one may send it a signal, the
 * calling thread collects the output, and only then is the process reaped for its status and peak
 * memory. BackgroundProcess returns once the program has printed something and leaves it running
 * until Stop. The argument and environment arrays are built before the fork, which leaves the
 * child little more than system calls to make.
 */
#include "CGIClient/cgiHarbor/support/cgi_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Writes to the pipe until it takes no more, leaving its write end blocking as it was.
void FillPipe(int writeEnd) {
    const int flags = fcntl(writeEnd, F_GETFL);
    // The flag belongs to the open pipe and not to this descriptor, so a child would inherit it.
    // It is taken back below, since otherwise a write to the full pipe would fail with EAGAIN
    // instead of blocking.
    fcntl(writeEnd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'f');
    // On Linux a block of 4096 bytes goes in whole or not at all: a pipe of 65536 bytes takes 16
    // of them and the 17th write fails.
    while (write(writeEnd, block.data(), block.size()) > 0) {
    }
    fcntl(writeEnd, F_SETFL, flags);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& environment,
                         const std::string& input, ProcessStreams streams) {
    ProcessResult result;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return result;
    if (streams.outputClosed)
        close(out[0]);  // before the fork, so no copy of the read end is ever open
    if (streams.outputFull)
        FillPipe(out[1]);
    std::vector<char*> envp;
    for (const auto& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv;
    // With a launcher, its first entry becomes argv[0] and is what execve starts, and the
    // program's path is its last argument.
    for (const auto& argument : streams.launcher)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        // If the child kept this write end, its own standard input would never reach end of file.
        close(in[1]);
        if (!streams.outputClosed)
            close(out[0]);
        close(out[1]);
        signal(SIGPIPE, SIG_DFL);  // the program starts as a web server starts it, whatever this process ignores
        if (streams.addressSpaceBytes) {
            const rlimit limit{streams.addressSpaceBytes, streams.addressSpaceBytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        // A pending alarm survives execve, so SIGALRM ends a program that hangs; the result then
        // has that signal and exit code -1.
        alarm(60);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // Input and output have to move at the same time: with both pipes full, a single thread
    // writing here and the child writing its output would wait for each other forever.
    std::thread writer([&] {
        signal(SIGPIPE, SIG_IGN);
        size_t done = 0;
        while (done < input.size()) {
            ssize_t n = write(in[1], input.data() + done, input.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (!streams.inputStaysOpen)
            close(in[1]);
    });
    std::atomic<bool> ended{false};
    std::thread signaller([&] {
        while (streams.signal && !ended) {
            if (streams.signalWhen && streams.signalWhen()) {
                kill(pid, streams.signal);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // A full pipe must stay unread, because draining it would let the blocked program go on.
    if (!streams.outputClosed && !streams.outputFull) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                result.output.append(buffer, static_cast<size_t>(n));
        close(out[0]);
    }
    writer.join();
    // Ended but not reaped: its pid cannot be reused while the signaller may still send.
    siginfo_t exited{};
    waitid(P_PID, static_cast<id_t>(pid), &exited, WEXITED | WNOWAIT);
    // Ends the signaller's loop, which must be joined before wait4 releases the pid.
    ended = true;
    signaller.join();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.maxResidentKiB = usage.ru_maxrss;
    if (streams.inputStaysOpen)
        close(in[1]);
    if (streams.outputFull)
        close(out[0]);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool BackgroundProcess::Start(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
    int out[2];
    if (arguments.empty() || pipe(out) != 0)
        return false;
    std::vector<char*> argv, envp;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const auto& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    pollfd entry{out[0], POLLIN, 0};
    char c = 0;
    // When the program ends without printing, poll wakes up as well, but read returns 0 and the
    // start counts as failed. The pid is kept either way, so Stop still reaps the child.
    bool ready = poll(&entry, 1, 10000) > 0 && read(out[0], &c, 1) == 1;
    close(out[0]);
    return ready;
}

int BackgroundProcess::Stop() {
    // Covers a second Stop, as from the destructor, and a failed fork: kill with pid -1 would
    // signal every process this user may reach.
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cgiharbor-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void TempFolder::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}
