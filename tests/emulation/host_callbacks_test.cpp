// What a host's callbacks may do, through the library loaded as a host loads it: throw, call the
// script-value exports outside any script, keep bound handles in memory of their own; and what the
// library leaves of the host's thread.
#include <gtest/gtest.h>
#include <pthread.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "emulation/support/dlopen_library.h"

namespace {

// What the callbacks saw. The log slot is called on the emulation thread and on the host's, the
// other slots on the emulation thread, and the test body reads and arms it: every use is locked,
// and the test's reactions run outside the lock (they may log).
class Seen {
public:
    using Reaction = std::function<void(const std::string&)>;

    void reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.clear();
        logs_.clear();
        onReport_ = nullptr;
        onLog_ = nullptr;
        throwOnTranslate_ = false;
    }
    void clearRecords() {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.clear();
        logs_.clear();
    }
    void onReport(Reaction reaction) { set(onReport_, std::move(reaction)); }
    void onLog(Reaction reaction) { set(onLog_, std::move(reaction)); }
    void throwOnTranslate(bool on) {
        std::lock_guard<std::mutex> lock(mutex_);
        throwOnTranslate_ = on;
    }

    std::vector<std::string> reports() {
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }
    bool logged(int level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [l, t] : logs_)
            if (l == level && t.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The callbacks' side: record, and the reaction to run.
    Reaction report(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(name);
        return onReport_;
    }
    Reaction log(int level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        logs_.emplace_back(level, text);
        return onLog_;
    }
    bool throwsOnTranslate() {
        std::lock_guard<std::mutex> lock(mutex_);
        return throwOnTranslate_;
    }

private:
    void set(Reaction& slot, Reaction reaction) {
        std::lock_guard<std::mutex> lock(mutex_);
        slot = std::move(reaction);
    }

    std::mutex mutex_;
    std::vector<std::string> reports_;
    std::vector<std::pair<int, std::string>> logs_;
    Reaction onReport_, onLog_;
    bool throwOnTranslate_ = false;
};
Seen seen;

void reportCallback(void*, const char* name, const char*, std::vector<std::string>*, intptr_t) {
    if (Seen::Reaction reaction = seen.report(name))
        reaction(name);
}

void logCallback(int level, const char16_t* text, const char*, int, intptr_t) {
    const std::string narrow(text, text + std::char_traits<char16_t>::length(text));
    if (Seen::Reaction reaction = seen.log(level, narrow))
        reaction(narrow);
}

void translateCallback(const char*, uint32_t, std::ostringstream*) {
    if (seen.throwsOnTranslate())
        throw std::runtime_error("host failure");
}

template <typename Callback>
void registerSlot(int slot, Callback callback) {
    LUMO_DL(RegisterEvent)(slot, reinterpret_cast<LumoEventCallback>(callback), 0);
}

std::string threadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

std::string processName() {
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    return name;
}

// A library cycle with one worker without a document, as a host drives it.
class HostCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(lumotest::loadedLibrary(), nullptr) << dlerror();
        seen.reset();
        hostThreadName = threadName();
        hostProcessName = processName();
        LUMO_DL(V8Initialize)();
        registerSlot(LUMO_EVENT_BEHAVIOR_REPORT, reportCallback);
        registerSlot(LUMO_EVENT_LOG, logCallback);
        registerSlot(LUMO_EVENT_TRANSLATE_CLASS, translateCallback);
        ASSERT_EQ(LUMO_DL(InitializeParser)(), 0);
        worker = LUMO_DL(V8InitWorker)(nullptr, &root, 1, nullptr, 1);
        ASSERT_NE(worker, nullptr);
    }
    void TearDown() override {
        seen.onLog(nullptr);
        seen.onReport(nullptr);
        LUMO_DL(V8ReleaseWorker)(worker);
        LUMO_DL(FinalizeParser)();
        for (int slot : {LUMO_EVENT_BEHAVIOR_REPORT, LUMO_EVENT_LOG, LUMO_EVENT_TRANSLATE_CLASS})
            LUMO_DL(UnregisterEvent)(slot);
    }
    void run(const char16_t* script) { EXPECT_EQ(LUMO_DL(V8EmulationScript)(worker, script, 10000), 0); }

    int root = 0;
    LumoWorker* worker = nullptr;
    std::string hostThreadName, hostProcessName;
};

// A bound instance's weak handle is the library's: collecting the instance leaves the host's storage
// as the host last wrote it, here reused for a value of its own.
TEST_F(HostCallbacks, CollectingABoundInstanceLeavesTheHostsStorageAlone) {
    LumoPersistentHandle cache = nullptr, slot = nullptr;
    int native = 0;
    bool bound = false;
    void* const reused = reinterpret_cast<void*>(0x1122334455667788);
    seen.onReport([&](const std::string& name) {
        if (name == "bind") {
            LUMO_DL(V8GetFucntionTemplate)("HostThing", &cache, nullptr);
            LUMO_DL(V8NewPersistent)(cache, &native, &slot);
            bound = slot != nullptr;
            slot = reused;  // the host frees its native object and reuses the memory
        } else if (name == "collect") {
            LUMO_DL(V8CleanHeap)();
        }
    });
    ASSERT_EQ(LUMO_DL(V8CreateContext)(worker), 0);
    run(u"kova_report('bind', 'x')");
    run(u"kova_report('collect', 'x')");
    EXPECT_TRUE(bound);
    EXPECT_EQ(slot, reused);
}

// A host callback's C++ exception ends at the library: the line is logged and the script that made
// the call goes on, as does the next one.
TEST_F(HostCallbacks, ThrowingCallbackIsLoggedAndTheScriptGoesOn) {
    struct Case {
        const char* name;
        const char16_t* script;  // makes the throwing call, then reports "after"
        std::function<void()> arm;
    } cases[] = {
        {"report", u"kova_report('throw', 'x'); kova_report('after', 'x')",
         [] { seen.onReport([](const std::string& n) { if (n == "throw") throw std::runtime_error("host"); }); }},
        {"class translation", u"kova_class2js('A', [1, 2]); kova_report('after', 'x')",
         [] { seen.throwOnTranslate(true); }},
        {"log line", u"kova_report('0 debug'); kova_report('after', 'x')",
         [] { seen.onLog([](const std::string& t) { if (t.find("0 debug") != std::string::npos) throw 7; }); }},
    };
    ASSERT_EQ(LUMO_DL(V8CreateContext)(worker), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clearRecords();
        c.arm();
        run(c.script);
        EXPECT_TRUE(seen.logged(3, "unexpected exception caught in script->Run()!"));
        EXPECT_EQ(seen.reports().back(), "after");
        seen.onReport(nullptr);
        seen.onLog(nullptr);
        seen.throwOnTranslate(false);
        run(u"kova_report('next', 'x')");
        EXPECT_EQ(seen.reports().back(), "next");
    }
}

// A log callback that throws outside any script (between requests) changes nothing else.
TEST_F(HostCallbacks, LogCallbackThrowingBetweenRequestsIsLoggedAndIgnored) {
    seen.onLog([](const std::string& t) { if (t == "Event: EVENT_CREATE_CONTEXT") throw 1; });
    EXPECT_EQ(LUMO_DL(V8CreateContext)(worker), 0);
    seen.onLog(nullptr);
    EXPECT_TRUE(seen.logged(3, "unexpected exception caught in script->Run()!"));
    run(u"kova_report('next', 'x')");
    EXPECT_EQ(seen.reports(), std::vector<std::string>{"next"});
}

void hostFunction(const LumoCallbackInfo*) {}

// Outside any script (a log line of the context creation) the script-value exports that need one
// give their empty answers; the template made there still serves a later script.
TEST_F(HostCallbacks, ScriptValueExportsOutsideAnyScriptGiveEmptyAnswers) {
    struct Answers {
        LumoPersistentHandle cache = nullptr, instance = nullptr;
        LumoLocalHandle text = nullptr, truth = nullptr, null = nullptr, toString = nullptr, valueOf = nullptr,
                        closed = nullptr;
        int conversion = 0, callingEmpty = 0;
        bool asked = false;
    } outside;
    int native = 0;
    seen.onLog([&](const std::string& t) {
        if (outside.asked || t != "Event: EVENT_CREATE_CONTEXT")
            return;
        outside.asked = true;
        LUMO_DL(V8GetFucntionTemplate)("HostThing", &outside.cache, hostFunction);
        LUMO_DL(V8NewPersistent)(outside.cache, &native, &outside.instance);
        LUMO_DL(V8SetToStringFunCallback)(hostFunction, &outside.toString);
        LUMO_DL(V8SetValueOfFunCallback)(hostFunction, &outside.valueOf);
        LUMO_DL(NewV8String)(&outside.text, "x");
        LUMO_DL(V8True)(&outside.truth);
        LUMO_DL(V8Null)(&outside.null);
        LUMO_DL(V8CloseString)(&outside.closed, outside.cache);
        std::string text;
        outside.conversion = LUMO_DL(V8ObjectToString)(outside.cache, &text);
        LUMO_DL(V8ThrowException)("outside");
        outside.callingEmpty = LUMO_DL(V8IsCallingContextEmpty)();
    });
    ASSERT_EQ(LUMO_DL(V8CreateContext)(worker), 0);
    seen.onLog(nullptr);
    ASSERT_TRUE(outside.asked);
    EXPECT_NE(outside.cache, nullptr);
    for (void* answer : {outside.instance, outside.text, outside.truth, outside.null, outside.toString,
                         outside.valueOf, outside.closed})
        EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(outside.conversion, -14);
    EXPECT_EQ(outside.callingEmpty, 1);

    LumoPersistentHandle inside = nullptr;
    LumoLocalHandle toString = nullptr;
    seen.onReport([&](const std::string&) {
        LUMO_DL(V8NewPersistent)(outside.cache, &native, &inside);
        LUMO_DL(V8SetToStringFunCallback)(hostFunction, &toString);
    });
    run(u"kova_report('inside', 'x')");
    EXPECT_NE(inside, nullptr);
    EXPECT_NE(toString, nullptr);
    EXPECT_FALSE(seen.logged(3, "EXCEPTION"));
}

// The library names no thread of the host's: the initialising thread, and so the process, keep
// their names.
TEST_F(HostCallbacks, HostThreadAndProcessKeepTheirNames) {
    EXPECT_EQ(threadName(), hostThreadName);
    EXPECT_EQ(processName(), hostProcessName);
    EXPECT_NE(threadName(), "Main Thread");
}

}  // namespace
