// liblumo64.so loaded as a host loads it (dlopen), with its log and report slots recorded, for
// scenarios that call the exports in orders lumo-host never uses. Each scenario runs in a fresh
// process of the test program, since the engine's and the library's state last for the process.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "lumo64.h"

namespace lumotest {

class HostLibrary {
    static void* load();
    void* library_ = load();

public:
    // Loads the library and registers the log and report slots.
    HostLibrary();

#define LUMO_HOST_EXPORT(name) decltype(&::name) name = symbol<decltype(&::name)>(#name)
    LUMO_HOST_EXPORT(InitializeParser);
    LUMO_HOST_EXPORT(FinalizeParser);
    LUMO_HOST_EXPORT(V8Initialize);
    LUMO_HOST_EXPORT(V8Dispose);
    LUMO_HOST_EXPORT(SetParserOption);
    LUMO_HOST_EXPORT(CreateDocument);
    LUMO_HOST_EXPORT(IncParseDocument);
    LUMO_HOST_EXPORT(ReleaseDocument);
    LUMO_HOST_EXPORT(GetRootNode);
    LUMO_HOST_EXPORT(GetNextNode);
    LUMO_HOST_EXPORT(RegisterEvent);
    LUMO_HOST_EXPORT(V8InitWorker);
    LUMO_HOST_EXPORT(V8CreateContext);
    LUMO_HOST_EXPORT(V8InstallGlobalHook);
    LUMO_HOST_EXPORT(V8EmulationScript);
    LUMO_HOST_EXPORT(V8ClearContext);
    LUMO_HOST_EXPORT(V8ReleaseWorker);
    LUMO_HOST_EXPORT(V8GetCurrentJSWorkerHandle);
    LUMO_HOST_EXPORT(V8CleanHeap);
    LUMO_HOST_EXPORT(V8TerminateExecution);
    LUMO_HOST_EXPORT(V8IdleNotification);
    LUMO_HOST_EXPORT(IterateTagList);
    LUMO_HOST_EXPORT(IterateScriptElement);
    LUMO_HOST_EXPORT(V8GetFucntionTemplate);
    LUMO_HOST_EXPORT(V8ConfigureTemplate);
    LUMO_HOST_EXPORT(V8NewPersistent);
    LUMO_HOST_EXPORT(V8IsObject);
    LUMO_HOST_EXPORT(V8IsFunction);
    LUMO_HOST_EXPORT(V8IsBoolean);
    LUMO_HOST_EXPORT(V8IsDate);
    LUMO_HOST_EXPORT(V8IsString);
    LUMO_HOST_EXPORT(V8IsNumber);
    LUMO_HOST_EXPORT(V8ObjectToString);
    LUMO_HOST_EXPORT(NewV8String);
    LUMO_HOST_EXPORT(V8NewPersistentFromObj);
    LUMO_HOST_EXPORT(V8HasRealNamedProperty);
    LUMO_HOST_EXPORT(V8SetHolder);
    LUMO_HOST_EXPORT(V8ThrowException);
    LUMO_HOST_EXPORT(V8GetBehaviorRootHandle);
    LUMO_HOST_EXPORT(V8CloseString);
    LUMO_HOST_EXPORT(V8IsCallingContextEmpty);
    LUMO_HOST_EXPORT(V8True);
    LUMO_HOST_EXPORT(V8Null);
    LUMO_HOST_EXPORT(V8SetValueOfFunCallback);
    LUMO_HOST_EXPORT(V8SetToStringFunCallback);
    LUMO_HOST_EXPORT(V8IsExecutionTerminating);
    LUMO_HOST_EXPORT(V8AdjustAmountOfExternalAllocatedMemory);
#undef LUMO_HOST_EXPORT

    // A page document of the given markup; a worker of it (mode 0) or without one (mode 1).
    LumoDocument* page(const std::u16string& html);
    LumoWorker* worker(LumoDocument* document, int mode);

    // Log lines (narrowed) and reports ("name|first argument") seen so far.
    std::vector<std::string> logs();
    std::vector<std::string> reports();
    bool hasLog(const std::string& text);

    // From now on the first emulation-thread log line that contains text blocks for ms.
    void blockOnLog(const std::string& text, std::chrono::milliseconds ms);
    // From now on the first log line (on any thread) that contains text, or each report of the
    // name, runs action inside the callback; an empty action stops it.
    void callOnLog(const std::string& text, std::function<void()> action);
    void callOnReport(const std::string& name, std::function<void()> action);

private:
    template <typename F>
    F symbol(const char* name) {
        return reinterpret_cast<F>(lookUp(name));
    }
    void* lookUp(const char* name);
};

// What a scenario found wrong; an empty list passed.
class Problems {
public:
    template <typename A, typename B>
    void expectEq(const A& actual, const B& expected, const std::string& what) {
        if (actual == expected)
            return;
        std::ostringstream line;
        line << what << ": got " << actual << ", expected " << expected;
        list_.push_back(line.str());
    }
    void expect(bool condition, const std::string& what) {
        if (!condition)
            list_.push_back(what);
    }
    const std::vector<std::string>& list() const { return list_; }

private:
    std::vector<std::string> list_;
};

// Runs scenario in a fresh process of this program with the library loaded there; passes when
// the process ends normally and the scenario found nothing wrong (else its problems are shown).
void expectInHostProcess(const std::function<void(HostLibrary&, Problems&)>& scenario, bool checkLeaks = true);

// The same for each case of a table (traced by its name), each in a process of its own; without
// checkLeaks every process is checked for leaks.
template <typename Case, size_t N, typename Scenario>
void expectEachInHostProcess(const Case (&cases)[N], Scenario scenario, bool (*checkLeaks)(const Case&) = nullptr) {
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        expectInHostProcess([&](HostLibrary& host, Problems& problems) { scenario(each, host, problems); },
                            !checkLeaks || checkLeaks(each));
    }
}

}  // namespace lumotest
