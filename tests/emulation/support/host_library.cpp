/*
 * Loads the library, registers a log and a report callback, and lets a scenario drive it in a
 * child process. Both callbacks write to one process-wide record, which the accessors copy out and
 * the arming methods set up under its mutex. Every HostLibrary in a process shares that record,
 * and nothing here empties its lists.
 */
#include "emulation/support/host_library.h"

#include "emulation/support/dlopen_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <thread>

namespace lumotest {

namespace {

int behaviorRoot;

struct Seen {
    std::mutex mutex;
    std::vector<std::string> logs;
    std::vector<std::string> reports;
    std::thread::id hostThread = std::this_thread::get_id();
    std::string blockText;
    std::chrono::milliseconds blockFor{0};
    std::string actionLogText, actionReportName;
    std::function<void()> logAction, reportAction;
};

Seen& seen() {
    static Seen record;
    return record;
}

// Keeps the low byte of each unit, so only ASCII text survives unchanged; null gives an empty
// string.
std::string narrow(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text)
        out.push_back(static_cast<char>(*text));
    return out;
}

// Decides under the lock but sleeps and acts after leaving it, so a blocked thread does not hold
// up other callbacks, and an action may call logs() or arm something new without deadlocking.
void onLog(int, const char16_t* text, const char*, int, intptr_t) {
    Seen& record = seen();
    const std::string line = narrow(text);
    std::chrono::milliseconds block{0};
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        record.logs.push_back(line);
        // Lines logged on the host thread never block. Clearing the text makes the block happen
        // once per arming.
        if (!record.blockText.empty() && std::this_thread::get_id() != record.hostThread &&
            line.find(record.blockText) != std::string::npos) {
            block = record.blockFor;
            record.blockText.clear();
        }
        if (record.logAction && line.find(record.actionLogText) != std::string::npos)
            action = std::move(record.logAction);
    }
    std::this_thread::sleep_for(block);
    if (action)
        action();
}

// Matches the whole name, where the log callback looks for a substring. The action is copied, so
// it runs at each report of that name until another is armed.
void onReport(void*, const char* name, const char*, std::vector<std::string>* args, intptr_t) {
    Seen& record = seen();
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        // Only the first argument is kept: an alert of 'x' becomes "alert|x", and a report without
        // arguments ends at the bar.
        record.reports.push_back(std::string(name) + "|" + (args && !args->empty() ? args->front() : ""));
        if (name == record.actionReportName)
            action = record.reportAction;
    }
    if (action)
        action();
}

}  // namespace

// Ends the process on failure, as lookUp does, so callers need no null check.
void* HostLibrary::load() {
    void* library = loadedLibrary();
    if (!library) {
        std::cerr << dlerror() << std::endl;
        std::abort();
    }
    return library;
}

void* HostLibrary::lookUp(const char* name) {
    void* found = dlsym(library_, name);
    if (!found) {
        std::cerr << "no export " << name << std::endl;
        std::abort();
    }
    return found;
}

// Sets the host thread before registering the callbacks, because onLog compares against it. The
// object must be made on the thread that is to count as the host's.
HostLibrary::HostLibrary() {
    seen().hostThread = std::this_thread::get_id();
    RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(onLog), 0);
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
}

LumoDocument* HostLibrary::page(const std::u16string& html) {
    return CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://host.test/");
}

LumoWorker* HostLibrary::worker(LumoDocument* document, int mode) {
    return V8InitWorker(document, &behaviorRoot, mode, nullptr, 1);
}

std::vector<std::string> HostLibrary::logs() {
    std::lock_guard<std::mutex> lock(seen().mutex);
    return seen().logs;
}

std::vector<std::string> HostLibrary::reports() {
    std::lock_guard<std::mutex> lock(seen().mutex);
    return seen().reports;
}

// Searches a copy taken at the call, so a line logged during the search is not seen.
bool HostLibrary::hasLog(const std::string& text) {
    for (const std::string& line : logs())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void HostLibrary::blockOnLog(const std::string& text, std::chrono::milliseconds ms) {
    std::lock_guard<std::mutex> lock(seen().mutex);
    seen().blockText = text;
    seen().blockFor = ms;
}

// An empty text is found in every line, so the action would then run at the next one.
void HostLibrary::callOnLog(const std::string& text, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(seen().mutex);
    seen().actionLogText = text;
    seen().logAction = std::move(action);
}

void HostLibrary::callOnReport(const std::string& name, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(seen().mutex);
    seen().actionReportName = name;
    seen().reportAction = std::move(action);
}

// The threadsafe style starts the test binary anew for the child, which reads ASAN_OPTIONS at its
// start; the variable must therefore be set before EXPECT_EXIT. The leak option is appended to
// keep the caller's own: "a=1" becomes "a=1:detect_leaks=0".
void expectInHostProcess(const std::function<void(HostLibrary&, Problems&)>& scenario, bool checkLeaks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string kept = sanitizerOptions ? sanitizerOptions : "";
    if (!checkLeaks)
        setenv("ASAN_OPTIONS", (kept + ":detect_leaks=0").c_str(), 1);
    // The exit code carries the verdict: 0 without problems, 1 with some, after printing them to
    // stderr. An abort in load or lookUp fails the expectation too, as it is no normal exit.
    EXPECT_EXIT(
        {
            HostLibrary host;
            Problems problems;
            scenario(host, problems);
            for (const std::string& problem : problems.list())
                std::cerr << problem << std::endl;
            std::exit(problems.list().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    if (sanitizerOptions)
        setenv("ASAN_OPTIONS", sanitizerOptions, 1);
    else
        unsetenv("ASAN_OPTIONS");
}

}  // namespace lumotest
