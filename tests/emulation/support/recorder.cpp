/*
 * Keeps the log lines and behaviour reports that the library sends to two event slots in lists
 * shared by the whole process. The callbacks append under one mutex and the readers return copies
 * taken under it, so a test may read while another thread logs. Constructing a recorder empties
 * the lists, and destroying one leaves them filled.
 */
#include "emulation/support/recorder.h"

#include <chrono>

namespace lumotest {

namespace {

std::mutex mutex;
std::condition_variable changed;
std::vector<LogEntry> logEntries;
std::vector<Report> reportEntries;

void onLog(int level, const char16_t* text, const char* file, int, intptr_t) {
    std::string narrow;
    // Only the low byte of each unit is kept, so U+0416 is stored as the byte 0x16.
    for (const char16_t* c = text; *c; ++c)
        narrow.push_back(static_cast<char>(*c));
    std::lock_guard<std::mutex> lock(mutex);
    logEntries.push_back({level, narrow, file});
    changed.notify_all();
}

void onReport(void* behaviorRoot, const char* name, const char* object, std::vector<std::string>* args, intptr_t) {
    std::lock_guard<std::mutex> lock(mutex);
    reportEntries.push_back({name, object, *args, behaviorRoot});
}

}  // namespace

int Recorder::behaviorRoot = 0;

Recorder::Recorder() {
    // The lists outlive each recorder, so they are emptied before the slots are registered; a line
    // logged from then on is kept.
    clear();
    RegisterEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(onLog), 0);
    RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
}

Recorder::~Recorder() {
    UnregisterEvent(LUMO_EVENT_LOG);
    UnregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
}

void Recorder::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    logEntries.clear();
    reportEntries.clear();
}

std::vector<LogEntry> Recorder::logs() {
    std::lock_guard<std::mutex> lock(mutex);
    return logEntries;
}

std::vector<Report> Recorder::reports() {
    std::lock_guard<std::mutex> lock(mutex);
    return reportEntries;
}

std::vector<std::string> Recorder::reportRows() {
    std::vector<std::string> rows;
    for (const Report& report : reports()) {
        std::string row = report.name + "|" + report.object;
        for (const std::string& arg : report.args)
            row += "|" + arg;
        rows.push_back(row);
    }
    return rows;
}

// Counts entries, not occurrences: a line holding text twice adds one.
int Recorder::countLogs(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    int count = 0;
    for (const LogEntry& entry : logEntries)
        count += entry.text.find(text) != std::string::npos;
    return count;
}

bool Recorder::hasLog(const std::string& text) { return countLogs(text) > 0; }

// The condition is tested before the first sleep, so a line already recorded returns true at once.
// It searches the list itself because hasLog would lock the mutex this thread already holds.
bool Recorder::waitForLog(const std::string& text, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const LogEntry& entry : logEntries)
            if (entry.text.find(text) != std::string::npos)
                return true;
        return false;
    });
}

void runInNewWorker(const std::u16string& script, int timeoutMs) {
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    V8EmulationScript(worker, script.c_str(), timeoutMs);
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
}

}  // namespace lumotest
