// The engine's built-ins that walk a length a script gives serve a termination at every step, and
// a size past the engine's limits throws a RangeError where it used to end the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>
#include <time.h>

#include "jsengine-changes/builtin_walks.h"
#include "jsengine-changes/script_harness.h"

#if defined(__SANITIZE_ADDRESS__)
// A buffer the machine cannot give is the engine's RangeError, as in the library's own build; the
// sanitizer's allocator would end the process instead.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

namespace {

using builtinwalks::kReceiverCount;
using builtinwalks::kWalks;
using builtinwalks::Outcome;
using enginetest::ScriptHarness;

// `call` in a try: "returned", or the name of what it threw.
std::string attempt(const std::string& call) {
    return "(function () { try { " + call + "; return 'returned'; } catch (e) { return e.name; } })()";
}

// Asks for the termination of the script the constructing thread runs once `delay` has passed,
// unless stopped first. What the thread does after the request is measured in its own processor
// time, which a busy machine's other work does not stretch.
class TerminationTimer {
public:
    TerminationTimer(v8::Isolate* isolate, std::chrono::milliseconds delay) {
        pthread_getcpuclockid(pthread_self(), &runnerClock_);
        thread_ = std::thread([this, isolate, delay] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (wake_.wait_for(lock, delay, [this] { return stopped_; }))
                return;
            cpuAtRequest_ = runnerCpuMs();
            requested_ = true;
            isolate->TerminateExecution();
        });
    }

    // Stops the timer; the runner's processor milliseconds from the request to now, or -1 when
    // nothing was requested.
    double stop() {
        const double now = runnerCpuMs();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
        return requested_ ? now - cpuAtRequest_ : -1;
    }

private:
    double runnerCpuMs() const {
        timespec time{};
        clock_gettime(runnerClock_, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    }

    clockid_t runnerClock_{};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    bool requested_ = false;
    double cpuAtRequest_ = 0;
    std::thread thread_;
};

struct TimedRun {
    std::string result;
    double cpuMsAfterRequest;  // -1 when the run ended before the request
};

// Runs `source` with a termination requested after `delay`; a request that came after the run
// ended is withdrawn.
TimedRun runTerminatedAfter(ScriptHarness& harness, const std::string& source, std::chrono::milliseconds delay) {
    TerminationTimer timer(harness.isolate(), delay);
    TimedRun run;
    run.result = harness.run(source);
    run.cpuMsAfterRequest = timer.stop();
    harness.isolate()->CancelTerminateExecution();
    return run;
}

// Well inside every walk (a walk starts within microseconds), and short enough that no walk has
// grown a table whose next doubling alone would take long.
constexpr std::chrono::milliseconds kRequestDelay{100};
// A termination must end its statement within 100 ms of work; this bound keeps a tenfold margin.
// The sanitizer's allocator marks every byte of a block it hands out, gigabytes for the typed
// arrays the table makes: a time of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kEndBoundMs = 20000;
#else
constexpr double kEndBoundMs = 1000;
#endif
// Ends a call that should end at once but walks, so that it fails instead of hanging.
constexpr std::chrono::milliseconds kGuardDelay{20000};

// Every walk of the table ends soon after a termination is requested: no built-in loop over the
// length runs on without looking, whatever the receiver.
TEST(BuiltinWalks, EveryWalkEndsSoonAfterATerminationRequest) {
    for (int receiver = 0; receiver < kReceiverCount; ++receiver) {
        ScriptHarness harness(builtinwalks::prelude(receiver));
        double slowest = 0;
        for (const builtinwalks::Walk& walk : kWalks) {
            if (walk.outcomes[receiver] != Outcome::walks)
                continue;
            SCOPED_TRACE(std::string(walk.call) + " on " + builtinwalks::kReceivers[receiver]);
            const TimedRun run = runTerminatedAfter(harness, attempt(walk.call), kRequestDelay);
            EXPECT_TRUE(builtinwalks::shows(Outcome::walks, run.result)) << run.result;
            if (run.result == "terminated") {
                EXPECT_LT(run.cpuMsAfterRequest, kEndBoundMs);
                slowest = std::max(slowest, run.cpuMsAfterRequest);
            }
        }
        std::printf("most work after the request on %s: %.1f ms\n", builtinwalks::kReceivers[receiver], slowest);
    }
}

// The calls that do not walk end at once as the table says: sizes past the engine's limits throw
// (sort's work array of 2^31-1 entries ended the process), and the checks change nothing else.
TEST(BuiltinWalks, CallsThatDoNotWalkEndAtOnce) {
    for (int receiver = 0; receiver < kReceiverCount; ++receiver) {
        ScriptHarness harness(builtinwalks::prelude(receiver));
        for (const builtinwalks::Walk& walk : kWalks) {
            if (walk.outcomes[receiver] == Outcome::walks)
                continue;
            SCOPED_TRACE(std::string(walk.call) + " on " + builtinwalks::kReceivers[receiver]);
            const TimedRun run = runTerminatedAfter(harness, attempt(walk.call), kGuardDelay);
            EXPECT_TRUE(builtinwalks::shows(walk.outcomes[receiver], run.result)) << run.result;
        }
    }
}

// The RangeError for an array longer than the engine makes is an ordinary one of the script's own
// realm, and the script goes on.
TEST(BuiltinWalks, AnArrayTooLongThrowsTheScriptsOwnRangeError) {
    ScriptHarness harness("");
    EXPECT_EQ(harness.run("var caught;"
                          "try { Array.prototype.sort.call({length: 2**32-1}); } catch (e) { caught = e; }"
                          "[caught instanceof RangeError, caught.message, [3, 1, 2].sort().join()].join()"),
              "true,Invalid array length,1,2,3");
}

// Every road that would turn a fast array of more elements than an element dictionary can hold
// into a dictionary (an element far past them, a length past the fast limit, attributes or an
// accessor on one of them) throws a RangeError where making the dictionary ended the process,
// and leaves the array as it was. Below that size the same roads make the dictionary.
TEST(BuiltinWalks, RoadsToTooLargeAnElementDictionaryThrow) {
    ScriptHarness harness("var a = []; a.length = 2.3e7; a.fill(1);"
                          "function unchanged() { return a.length === 2.3e7 && a[5] === 1 && a[2.3e7 - 1] === 1 &&"
                          "  !(1e8 in a) && Object.getOwnPropertyDescriptor(a, 5).writable; }");
    const char* roads[] = {"a[1e8] = 2", "a.length = 4e7", "Object.defineProperty(a, 5, {value: 3, writable: false})",
                           "Object.defineProperty(a, 5, {get: f})", "a.__defineSetter__(5, f)"};
    harness.run("function f() { return 7; }");
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        EXPECT_EQ(harness.run(attempt(road)), "RangeError");
        EXPECT_EQ(harness.run("unchanged()"), "true");
    }
    EXPECT_EQ(harness.run("var b = []; b.length = 1e5; b.fill(1); b[1e8] = 2; b.length = 2e8;"
                          "Object.defineProperty(b, 5, {get: f}); Object.defineProperty(b, 6, {value: 3, writable: false});"
                          "[b.length, b[0], b[5], b[6], b[1e8]].join()"),
              "200000000,1,7,3,2");
}

// A string split into more parts than an array can hold throws a RangeError (making the array
// ended the process); a split below that still answers.
TEST(BuiltinWalks, ASplitIntoTooManyPartsThrows) {
    ScriptHarness harness("");
    EXPECT_EQ(harness.run(attempt("'a'.repeat(1.5 * 2**27).split('')")), "RangeError");
    EXPECT_EQ(harness.run("'a,b'.repeat(3).split('').length + ' ' + 'a,b'.repeat(3).split(',', 4).join()"), "9 a,ba,ba,b");
}

}  // namespace
