// The script-value exports with handles a host keeps past their time: templates that made
// instances or come from an earlier engine cycle, bound objects the collector took, values tested
// off the emulation thread or after the teardown. Each answers as empty or refuses, never a crash.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>

#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

int native = 0;

// Engine and library started, and a worker without a document, with its context.
LumoWorker* startBareWorker(HostLibrary& host) {
    host.V8Initialize();
    host.InitializeParser();
    LumoWorker* worker = host.worker(nullptr, 1);
    host.V8CreateContext(worker);
    return worker;
}

// Runs action inside a report of a script of worker.
void inReport(HostLibrary& host, LumoWorker* worker, std::function<void()> action) {
    host.callOnReport("host", std::move(action));
    host.V8EmulationScript(worker, u"kova_report('host', 'x')", 5000);
    host.callOnReport("host", nullptr);
}

struct FieldCount {
    int count;
    bool taken;
};

// A template takes internal-field counts the engine takes; any other is refused as a bad argument
// and leaves the template as it was, still configurable and able to make instances.
TEST(HostHandles, InternalFieldCountsOutsideTheEnginesRangeAreRefused) {
    const FieldCount kCounts[] = {{-1, false}, {INT_MIN, false}, {253, false}, {INT_MAX, false},
                                  {0, true},   {1, true},        {252, true}};
    lumotest::expectInHostProcess([&](HostLibrary& host, Problems& problems) {
        LumoWorker* worker = startBareWorker(host);
        for (const FieldCount& c : kCounts) {
            const std::string what = "count " + std::to_string(c.count);
            LumoPersistentHandle cache = nullptr, instance = nullptr;
            inReport(host, worker, [&] {
                host.V8GetFucntionTemplate("Fields", &cache, nullptr);
                host.V8ConfigureTemplate(&native, c.count, nullptr, nullptr, nullptr, nullptr, &cache);
                host.V8NewPersistent(cache, &native, &instance);
            });
            problems.expect(instance != nullptr, what + ": an instance is made");
            problems.expectEq(host.hasLog("bad internal field count " + std::to_string(c.count)), !c.taken,
                              what + ": the refusal line");
        }
        host.FinalizeParser();
    });
}

// Once a template made an instance the engine takes no more configuration of it: the call is
// refused with a line, and the template goes on making instances.
TEST(HostHandles, ConfiguringATemplateThatMadeAnInstanceIsRefused) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        LumoWorker* worker = startBareWorker(host);
        LumoPersistentHandle cache = nullptr, first = nullptr, second = nullptr;
        inReport(host, worker, [&] {
            host.V8GetFucntionTemplate("Made", &cache, nullptr);
            host.V8NewPersistent(cache, &native, &first);
            host.V8ConfigureTemplate(&native, 1, nullptr, nullptr, nullptr, nullptr, &cache);
            host.V8NewPersistent(cache, &native, &second);
        });
        problems.expect(first && second, "both instances are made");
        problems.expect(host.hasLog("V8ConfigureTemplate fail: the template has made instances already"),
                        "the refusal line");
        host.V8EmulationScript(worker, u"kova_report('next', 'x')", 5000);
        problems.expect(host.hasLog("success emulate JS without DOM"), "the next script runs");
        host.FinalizeParser();
    });
}

// Templates end with FinalizeParser: one kept into the next cycle is refused with a line; a new
// one made from an emptied cache serves.
TEST(HostHandles, ATemplateOfAnEarlierCycleIsRefused) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        LumoPersistentHandle cache = nullptr, instance = nullptr;
        inReport(host, startBareWorker(host), [&] { host.V8GetFucntionTemplate("Kept", &cache, nullptr); });
        problems.expect(cache != nullptr, "the first cycle's template");
        host.FinalizeParser();
        host.InitializeParser();
        LumoWorker* worker = host.worker(nullptr, 1);
        host.V8CreateContext(worker);
        inReport(host, worker, [&] {
            host.V8ConfigureTemplate(&native, 1, nullptr, nullptr, nullptr, nullptr, &cache);
            host.V8NewPersistent(cache, &native, &instance);
        });
        problems.expect(instance == nullptr, "no instance of the earlier cycle's template");
        problems.expect(host.hasLog("V8NewPersistent fail: the template is not of this engine cycle"),
                        "the V8NewPersistent refusal line");
        problems.expect(host.hasLog("V8ConfigureTemplate fail: the template is not of this engine cycle"),
                        "the V8ConfigureTemplate refusal line");
        cache = nullptr;
        inReport(host, worker, [&] {
            host.V8GetFucntionTemplate("Kept", &cache, nullptr);
            host.V8NewPersistent(cache, &native, &instance);
        });
        problems.expect(instance != nullptr, "an instance of the new template");
        host.FinalizeParser();
    });
}

// A bound object taken by the collector leaves its handle empty: the value tests answer 0 and the
// conversion -14.
TEST(HostHandles, ABoundObjectTheCollectorTookAnswersAsEmpty) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        LumoWorker* first = startBareWorker(host);
        LumoPersistentHandle cache = nullptr, bound = nullptr;
        int aliveIsObject = 0;
        inReport(host, first, [&] {
            host.V8GetFucntionTemplate("Bound", &cache, nullptr);
            host.V8NewPersistent(cache, &native, &bound);
            aliveIsObject = host.V8IsObject(&bound);
        });
        problems.expectEq(aliveIsObject, 1, "V8IsObject while the object lives");
        host.V8ReleaseWorker(first);
        LumoWorker* second = host.worker(nullptr, 1);
        host.V8CreateContext(second);
        int isObject = 7, conversion = 7;
        inReport(host, second, [&] {
            host.V8CleanHeap();
            isObject = host.V8IsObject(&bound);
            std::string text;
            conversion = host.V8ObjectToString(bound, &text);
        });
        problems.expectEq(isObject, 0, "V8IsObject after the collection");
        problems.expectEq(conversion, -14, "V8ObjectToString after the collection");
        host.FinalizeParser();
    });
}

// Handles of bound objects the collector took stay empty for the rest of the cycle, also once later
// bindings are made (the engine reuses the handles it freed; the host's handles never are): each old
// handle answers 0 and -14, each new one answers as its object, and no new handle equals an old one.
TEST(HostHandles, ACollectedObjectsHandleStaysEmptyWhenLaterBindingsAreMade) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        constexpr int kObjects = 5;
        LumoWorker* first = startBareWorker(host);
        LumoPersistentHandle cache = nullptr, gone[kObjects] = {}, later[kObjects] = {};
        inReport(host, first, [&] {
            host.V8GetFucntionTemplate("Bound", &cache, nullptr);
            for (LumoPersistentHandle& bound : gone)
                host.V8NewPersistent(cache, &native, &bound);
        });
        host.V8ReleaseWorker(first);
        LumoWorker* second = host.worker(nullptr, 1);
        host.V8CreateContext(second);
        int goneAnswers = 0, laterObjects = 0, equal = 0;
        inReport(host, second, [&] {
            host.V8CleanHeap();
            for (LumoPersistentHandle& bound : later)
                host.V8NewPersistent(cache, &native, &bound);
            for (LumoPersistentHandle& bound : gone) {
                std::string text;
                goneAnswers += host.V8IsObject(&bound) + (host.V8ObjectToString(bound, &text) != -14);
            }
            for (LumoPersistentHandle& bound : later)
                laterObjects += host.V8IsObject(&bound);
        });
        for (LumoPersistentHandle old : gone)
            for (LumoPersistentHandle made : later)
                equal += old == made;
        problems.expectEq(goneAnswers, 0, "answers of the collected objects' handles");
        problems.expectEq(laterObjects, kObjects, "later handles answering as objects");
        problems.expectEq(equal, 0, "later handles equal to collected ones");
        host.FinalizeParser();
    });
}

using ValueTest = unsigned char (*)(LumoLocalHandle*);

// The value tests act only on the emulation thread: from another host thread during a script, and
// from the host's thread after the teardown, they answer 0 for a value that is a string.
TEST(HostHandles, ValueTestsAnswerZeroOffTheEmulationThread) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        const std::pair<const char*, ValueTest> tests[] = {
            {"V8IsObject", host.V8IsObject}, {"V8IsFunction", host.V8IsFunction}, {"V8IsBoolean", host.V8IsBoolean},
            {"V8IsDate", host.V8IsDate},     {"V8IsString", host.V8IsString},     {"V8IsNumber", host.V8IsNumber},
        };
        LumoWorker* worker = startBareWorker(host);
        LumoLocalHandle text = nullptr, kept = nullptr;
        int onEmulationThread = 0, fromAnotherThread = 0;
        inReport(host, worker, [&] {
            host.NewV8String(&text, "a string");
            host.NewV8String(&kept, "kept");
            onEmulationThread = host.V8IsString(&text);
            std::thread([&] {
                for (const auto& test : tests)
                    fromAnotherThread += test.second(&text);
            }).join();
        });
        problems.expectEq(onEmulationThread, 1, "V8IsString on the emulation thread");
        problems.expectEq(fromAnotherThread, 0, "the tests' answers from another thread");
        host.FinalizeParser();
        for (const auto& test : tests)
            problems.expectEq(int(test.second(&kept)), 0, std::string(test.first) + " after FinalizeParser");
    });
}

// Each export of script values and engine calls from the host's thread, with a worker served and
// held: what the header says it answers there. Those with an output leave it as it was.
struct OffThread {
    const char* name;
    intptr_t (*call)(HostLibrary&, LumoLocalHandle* handle);
    intptr_t answer;
};

int root;
void hostFunction(const LumoCallbackInfo*) {}

intptr_t untouched(LumoLocalHandle out) { return out == nullptr ? 0 : -1; }

const OffThread kOffThread[] = {
    {"V8GetBehaviorRootHandle", [](HostLibrary& h, LumoLocalHandle*) { return intptr_t(h.V8GetBehaviorRootHandle() == &root); }, 1},
    {"V8IsCallingContextEmpty", [](HostLibrary& h, LumoLocalHandle*) { return intptr_t(h.V8IsCallingContextEmpty()); }, 1},
    {"V8ObjectToString", [](HostLibrary& h, LumoLocalHandle* v) {
         std::string text = "kept";
         const int status = h.V8ObjectToString(*v, &text);
         return text.empty() ? intptr_t(status) : intptr_t(1);  // emptied, and the status
     }, -14},
    {"V8HasRealNamedProperty", [](HostLibrary& h, LumoLocalHandle* v) { return intptr_t(h.V8HasRealNamedProperty(nullptr, *v)); }, 0},
    {"V8SetHolder", [](HostLibrary& h, LumoLocalHandle* v) { return intptr_t(h.V8SetHolder(nullptr, *v, v)); }, 0},
    {"V8IsString", [](HostLibrary& h, LumoLocalHandle* v) { return intptr_t(h.V8IsString(v)); }, 0},
    {"NewV8String", [](HostLibrary& h, LumoLocalHandle*) {
         LumoLocalHandle out = nullptr;
         h.NewV8String(&out, "x");
         return untouched(out);
     }, 0},
    {"V8CloseString", [](HostLibrary& h, LumoLocalHandle* v) {
         LumoLocalHandle out = nullptr;
         h.V8CloseString(&out, *v);
         return untouched(out);
     }, 0},
    {"V8True and V8Null", [](HostLibrary& h, LumoLocalHandle*) {
         LumoLocalHandle out = nullptr;
         h.V8True(&out);
         h.V8Null(&out);
         return untouched(out);
     }, 0},
    {"V8SetValueOfFunCallback and V8SetToStringFunCallback", [](HostLibrary& h, LumoLocalHandle*) {
         LumoLocalHandle out = nullptr;
         h.V8SetValueOfFunCallback(hostFunction, &out);
         h.V8SetToStringFunCallback(hostFunction, &out);
         return untouched(out);
     }, 0},
    {"V8NewPersistentFromObj", [](HostLibrary& h, LumoLocalHandle* v) {
         LumoPersistentHandle out = nullptr;
         h.V8NewPersistentFromObj(*v, &native, &out);
         return untouched(out);
     }, 0},
    {"V8ThrowException", [](HostLibrary& h, LumoLocalHandle*) {
         h.V8ThrowException("x");
         return intptr_t(0);
     }, 0},
    {"V8IsExecutionTerminating", [](HostLibrary& h, LumoLocalHandle*) { return intptr_t(h.V8IsExecutionTerminating()); }, 0},
    {"V8IdleNotification", [](HostLibrary& h, LumoLocalHandle*) { return intptr_t(h.V8IdleNotification()); }, 1},
    {"V8AdjustAmountOfExternalAllocatedMemory", [](HostLibrary& h, LumoLocalHandle*) { return h.V8AdjustAmountOfExternalAllocatedMemory(100); }, 0},
};

TEST(HostHandles, ExportsForTheEmulationThreadAnswerAsTheHeaderSaysOnTheHostsThread) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        LumoWorker* worker = host.V8InitWorker(nullptr, &root, 1, nullptr, 1);
        host.V8CreateContext(worker);
        LumoLocalHandle text = nullptr;
        inReport(host, worker, [&] { host.NewV8String(&text, "a string"); });
        problems.expect(text != nullptr, "a string made in the report");
        for (const OffThread& row : kOffThread)
            problems.expectEq(row.call(host, &text), row.answer, row.name);
        host.V8ReleaseWorker(worker);
        problems.expect(host.V8GetBehaviorRootHandle() == nullptr, "V8GetBehaviorRootHandle once the worker is released");
        host.FinalizeParser();
    });
}

}  // namespace
