/*
 * Loads the built library with dlopen, looks its exports up by name and drives one script through
 * the addresses found. The header supplies only the types; the code that runs is the loaded
 * library's. Calls go from engine start through parser, callback, worker and context to the
 * script, and the script's report comes back through the callback into a guarded list that the
 * test compares.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/guarded.h"
#include "lumo64.h"

namespace {

// Filled by the callback, which may run on the library's emulation thread, and copied by the test,
// so both go through the guard.
lumotest::Guarded<std::vector<std::string>> reportNames;
void onReport(void*, const char* name, const char*, std::vector<std::string>*, intptr_t) {
    reportNames.with([name](std::vector<std::string>& names) { names.push_back(name); });
}

// Callers name F with decltype, whose operand is unevaluated, so no link-time reference to the
// export arises.
template <typename F>
F symbol(void* lib, const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
}

// As a host loads it: every export resolves, no engine symbol leaks, and a script runs.
TEST(LibraryThroughDlopen, ExportsResolveAndAScriptReports) {
    // RTLD_NOW binds function references at load, so a missing one fails here and not at its first
    // call.
    void* lib = dlopen(LUMO64_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const char* exports[] = {
        "InitializeParser", "FinalizeParser", "SetParserOption", "CreateDocument", "IncParseDocument",
        "AppendDocument", "ReleaseDocument", "SetReferrer", "GetRootNode", "GetNextNode", "IterateTagList",
        "GetNodeName", "GetNodeAttr", "GetNodeAttrCount", "GetNodeContent", "GetNodePosition", "GetNodeType",
        "IterateScriptElement", "GetText", "OrignalInlineScript", "GetSrc", "SetIsExecuted", "IsExecuted",
        "GetOnloadScript", "GetOnBeforeEditFocusScript", "GetLocationStdWStringURL", "GetClickATagElementsIndex",
        "GetSubmitFormTagElementsIndex", "ExtractBase64Contents", "RegisterEvent", "UnregisterEvent",
        "V8Initialize", "V8Dispose", "V8InitWorker", "V8ReleaseWorker", "V8CreateContext", "V8ClearContext",
        "V8InstallGlobalHook", "V8EmulationScript", "V8GetCurrentJSWorkerHandle", "V8TerminateExecution",
        "V8IsExecutionTerminating", "V8IdleNotification", "V8CleanHeap", "V8AdjustAmountOfExternalAllocatedMemory",
        "V8IgnoreOutOfMemoryException",
    };
    for (const char* name : exports)
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // The mangled name of v8::V8::Initialize(), standing for the engine symbols that must stay
    // hidden.
    EXPECT_EQ(dlsym(lib, "_ZN2v82V810InitializeEv"), nullptr);

    symbol<decltype(&V8Initialize)>(lib, "V8Initialize")();
    ASSERT_EQ(symbol<decltype(&InitializeParser)>(lib, "InitializeParser")(), 0);
    symbol<decltype(&RegisterEvent)>(lib, "RegisterEvent")(0, reinterpret_cast<LumoEventCallback>(onReport), 0);
    static int root;
    LumoWorker* worker = symbol<decltype(&V8InitWorker)>(lib, "V8InitWorker")(nullptr, &root, 1, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(symbol<decltype(&V8CreateContext)>(lib, "V8CreateContext")(worker), 0);
    EXPECT_EQ(symbol<decltype(&V8EmulationScript)>(lib, "V8EmulationScript")(
                  worker, u"kova_report([1, 2, 3].map(x => x * 7).join('-'), 'x')", 5000),
              0);
    // 1, 2 and 3 times 7, joined with dashes; the one-element list also rules out a second report.
    EXPECT_EQ(reportNames.copy(), std::vector<std::string>{"7-14-21"});
    EXPECT_EQ(symbol<decltype(&V8ReleaseWorker)>(lib, "V8ReleaseWorker")(worker), 0);
    EXPECT_EQ(symbol<decltype(&FinalizeParser)>(lib, "FinalizeParser")(), 0);
    symbol<decltype(&UnregisterEvent)>(lib, "UnregisterEvent")(0);
    // Left loaded: the engine lives until the process ends.
}

}  // namespace
