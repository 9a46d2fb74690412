// The process-wide engine platform and a script isolate that can be stopped from any thread.
#pragma once

#include <memory>
#include <string>

namespace kova {

class EngineRuntime {
public:
    // Starts the engine platform once per process (optimizing compiler off); later calls do nothing.
    static void initialize();
    static int patchLevel();
};

class ScriptIsolate {
public:
    ScriptIsolate();
    ~ScriptIsolate();
    ScriptIsolate(const ScriptIsolate&) = delete;
    ScriptIsolate& operator=(const ScriptIsolate&) = delete;

    // Runs source in a fresh context; result gets the value's text or the exception's.
    // False when the script threw or was terminated.
    bool run(const std::string& source, std::string* result);
    // Stops the running script; does nothing when none runs, so a late call cannot kill the next one.
    void terminate();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kova
