// What each export is allowed where, and what it answers when it is not allowed, runs out of
// memory or fails: one row per export, read by the export guard.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kova {

enum class Export : uint8_t {
    InitializeParser,
    FinalizeParser,
    V8Initialize,
    V8Dispose,
    SetParserOption,
    CreateDocument,
    IncParseDocument,
    AppendDocument,
    ReleaseDocument,
    SetReferrer,
    GetRootNode,
    GetNextNode,
    IterateTagList,
    GetNodeName,
    GetNodeAttr,
    GetNodeAttrCount,
    GetNodeContent,
    GetNodePosition,
    GetNodeType,
    IsNodeInDocument,
    IterateScriptElement,
    GetText,
    OrignalInlineScript,
    GetSrc,
    SetIsExecuted,
    IsExecuted,
    GetOnloadScript,
    GetOnBeforeEditFocusScript,
    GetLocationStdWStringURL,
    GetClickATagElementsIndex,
    GetSubmitFormTagElementsIndex,
    ExtractBase64Contents,
    RegisterEvent,
    UnregisterEvent,
    V8InitWorker,
    V8CreateContext,
    V8InstallGlobalHook,
    V8EmulationScript,
    V8ClearContext,
    V8ReleaseWorker,
    V8GetCurrentJSWorkerHandle,
    V8TerminateExecution,
    V8IsExecutionTerminating,
    V8IdleNotification,
    V8CleanHeap,
    V8AdjustAmountOfExternalAllocatedMemory,
    V8IgnoreOutOfMemoryException,
    V8GetFucntionTemplate,
    V8ConfigureTemplate,
    V8NewPersistentFromObj,
    V8NewPersistent,
    V8HasRealNamedProperty,
    V8SetHolder,
    V8ThrowException,
    V8IsObject,
    V8IsFunction,
    V8IsBoolean,
    V8IsDate,
    V8IsString,
    V8IsNumber,
    V8ObjectToString,
    V8GetBehaviorRootHandle,
    NewV8String,
    V8CloseString,
    V8IsCallingContextEmpty,
    V8True,
    V8Null,
    V8SetValueOfFunCallback,
    V8SetToStringFunCallback,
    count
};

// Who may call an export when.
enum class Road : uint8_t {
    // For the host's threads: refused while another host thread is inside the library (it would
    // race with that thread's work), and while the calling thread waits for a script run.
    host,
    // The same, but it waits for the other host thread's export to end; its callbacks are inside
    // a request (it takes the export lock).
    hostWaiting,
    // Answers on any thread at any time.
    anyThread,
    // Acts only on the emulation thread, inside a host callback; elsewhere it does nothing.
    emulationThread,
};

// The places a running export makes host callbacks in (a request, besides a hostWaiting export's,
// is the emulation thread's service of one).
enum class Place : uint8_t { none, request, parse, domWalk };

// Where an export is refused when a callback calls it, as bits.
enum RefusedIn : unsigned { kNowhere = 0, kInRequest = 1, kInParse = 2, kInDomWalk = 4 };

// Results as the export returns them: a status code, a byte, or a pointer (0: null).
struct ExportAnswers {
    intptr_t refused;
    intptr_t outOfMemory;
    intptr_t failed;  // any other exception
};

struct ExportRule {
    Export id;
    const char* name;
    Road road;
    Place marks;  // the place the export's own callbacks are in
    unsigned refusedIn;
    ExportAnswers answers;
};

const ExportRule& exportRule(Export id);

}  // namespace kova
