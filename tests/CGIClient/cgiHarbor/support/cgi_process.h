// Runs a program as a CGI process with the given environment and standard input.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string output;
};

// The environment is exactly the given "NAME=value" entries. The process is killed after 20 s.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& environment,
                         const std::string& input = "");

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
