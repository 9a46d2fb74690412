// Runs a program as a CGI process with the given environment and standard input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    int endSignal = 0;  // the signal that ended it, if one did
    std::string output;
    long maxResidentKiB = 0;  // the most memory the process held resident
};

// How the process's standard streams behave beyond carrying the input and the output, and what
// memory it may have.
struct ProcessStreams {
    bool inputStaysOpen = false;  // after the input, its write end stays open until the process ends
    bool outputClosed = false;    // nobody reads the output: its read end is closed from the start
    bool outputFull = false;      // the output is a full pipe that nobody reads but that stays open
    uint64_t addressSpaceBytes = 0;  // the process's address-space limit; 0: none
    int signal = 0;                  // sent once signalWhen holds (looked at every 10 ms)
    std::function<bool()> signalWhen = nullptr;
    // The program runs under this command (a path and its arguments before the program's), as a
    // tracer runs it; the run's end is then the command's.
    std::vector<std::string> launcher = {};
};

// The environment is exactly the given "NAME=value" entries. The process is killed after 60 s.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& environment,
                         const std::string& input = "", ProcessStreams streams = {});

// A program run in the background; Start waits until it prints its first line.
class BackgroundProcess {
public:
    BackgroundProcess() = default;
    ~BackgroundProcess() { Stop(); }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // False when the program ended or stayed silent for 10 s.
    bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    // SIGTERM, then waits for the exit; the exit code, or -1.
    int Stop();

private:
    int pid_ = -1;
};

// The lines of a file, without their line ends; none when it does not exist.
std::vector<std::string> ReadLines(const std::string& path);

// A temporary folder, removed with its content when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    void WriteFile(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};
