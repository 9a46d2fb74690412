/* Public interface of liblumo64.so: exports, callback signatures and host data structures.

   Host contract
   - Host and library share one C++ standard-library layout: text results are std::u16string
     objects the caller owns and the export assigns; lists are caller-owned std::vector objects the
     export appends to.
   - Call the exports from one host thread at a time, and never while a script of a worker runs
     (apart from V8TerminateExecution, which exists to stop one). The library holds to this: an
     export called from another host thread while one runs (its callbacks included) is refused with
     a logged line and its "not held" answer ("not ready", -14, for SetParserOption, AppendDocument,
     RegisterEvent and UnregisterEvent), except that InitializeParser and the exports that take
     the export lock (see Re-entry) wait for it to end; so is an export of a host thread that waits
     for a script run (its time-out lines) and one called from an idle pass's lines on the
     emulation thread.
   - Register the callbacks before V8InitWorker and unregister them after V8ReleaseWorker: the
     library reads the callback table without a lock while scripts report, so a slot must not
     change while scripts may report through it.
   - Threads of the callbacks: slots 0, 2, 3 and 7, and the host's own functions given to the
     script-value exports, come on the emulation thread only; so does slot 4, for an encoded
     script element in markup a script writes (a parse on the host's thread runs no script).
     Slot 6 comes on both: the emulation thread logs what it serves before it replies, while the
     host's thread still waits inside the export, and the host's thread logs inside the exports it
     calls (the worker exports' "TriggerEvent" and "ExitEvent" lines among them). Only an idle
     pass's lines, "Event: Timeout: idle check rountine!" and the
     "idle_check_time_interval_ is" line after it, which come once the emulation thread has waited
     a whole idle interval (option 8) for a request, arrive while the host's thread may be anywhere:
     a callback must call no export from them. A host whose callbacks share a record must lock it.
   - Threads of the exports: the script-value exports and V8IsExecutionTerminating,
     V8IdleNotification, V8CleanHeap and V8AdjustAmountOfExternalAllocatedMemory act only on the
     emulation thread, in the host's callbacks; V8TerminateExecution, V8GetCurrentJSWorkerHandle
     and V8GetBehaviorRootHandle answer on any thread; every other export is for the host's
     threads.
   - Re-entry: a callback that runs inside a worker export's request, on the emulation thread or
     on the host thread that called the export, or inside a parse (every callback of CreateDocument
     and IncParseDocument on the host's thread, log lines among them; slot 4 and the log lines of
     markup a script writes, on the emulation thread), must not call an export that takes the
     library's export lock (V8InitWorker, V8CreateContext, V8InstallGlobalHook, V8EmulationScript,
     V8ClearContext, V8ReleaseWorker, ReleaseDocument, FinalizeParser); such a call logs a failure
     and returns its "not held" answer at once (null, 0 for V8InstallGlobalHook and
     FinalizeParser, else -1). IncParseDocument from a callback of the same document's parse is
     refused the same way (-1). FinalizeParser from a callback of IterateTagList or
     IterateScriptElement is refused the same way (0, nothing released). From a callback inside
     FinalizeParser the library is finalised already: the document and DOM-walking exports
     answer as after it.
   - Callbacks must not block: FinalizeParser waits for each reply of the emulation thread (each
     worker's release, then the exit; their cost is linear in what is held) while the thread works,
     and gives a reply up once the thread has been held in one host callback for 1000 ms; then it
     waits 2000 ms for the thread to end. A thread still stuck then is left running: the
     documents and workers it may reach stay allocated, and the engine stays unusable for the rest
     of the process (a later cycle's workers answer "not ready").
   - A worker made while the engine cannot run (before V8Initialize, after V8Dispose, or after a
     thread was left running) is handed out but never usable, also once a later worker has
     started the engine: V8CreateContext, V8EmulationScript and V8ClearContext answer -14,
     V8InstallGlobalHook 0; V8ReleaseWorker releases it (0). A handle not held answers -1 (0
     from V8InstallGlobalHook) whatever the engine's state.
   - Handles are never reused: each document, node, script element and worker gets a handle no
     other object of the process gets. Once released (by ReleaseDocument, V8ReleaseWorker or
     FinalizeParser) a handle is not held for the rest of the process, whatever is made later,
     and gets each export's "not held" answer; the library keeps nothing of released handles.
   - ReleaseDocument while a page worker of that document lives: the document is unregistered at
     once (the exports answer -1 for it), but the worker keeps it alive for its scripts until
     V8ReleaseWorker.
   - Several page workers of one document: each worker's scripts get wrappers, attribute listeners
     and functions of their own context only, never of another worker's, and one worker's clear or
     release leaves what the others' scripts hold.
   - Every document and DOM-walking export that writes into a caller's string or list answers -1
     for a null one, before any other check.
   - No C++ exception leaves the library. An export whose work runs out of memory answers -8 where
     it answers a status code, else its "not held" answer (null or 0; -2 from GetNodePosition, 0
     from GetNodeAttrCount and FinalizeParser, 1 from V8IsCallingContextEmpty); any other failure
     inside it gets its "not held" answer. What the export had done before stays done.
   - Status codes: 0 success, -1 not held or null argument, -2 no node, -7 bad argument or option,
     -8 out of memory, -13 not initialised, -14 engine unusable or empty text, -17 event type above
     7, -18 null callback. */
#ifndef LUMO64_H
#define LUMO64_H

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#define LUMO_EXPORT __attribute__((visibility("default")))

/* Opaque handles the library hands out. */
typedef struct LumoDocument LumoDocument;
typedef struct LumoNode LumoNode;
typedef struct LumoScriptElement LumoScriptElement;
typedef struct LumoWorker LumoWorker;

/* Pattern pack, passed to V8InitWorker with its format number and shared by all workers. The host
   keeps it alive and unchanged while scripts run.
   Names are looked up exactly (letter case kept) after every '/' is replaced by '\'; an entry of
   size 0 is found and empty. In file mode a name is a path relative to fileRoot (null: the working
   directory); absolute names, drive names ("c:") and ".." components are not found, and no
   symbolic link leads out of the root. */
typedef struct LumoPatternEntry {
    const char* name;
    uint32_t size;
    uint32_t offset; /* from the pack's base */
} LumoPatternEntry;

/* Entries sorted by strcmp of their names. */
typedef struct LumoPatternIndex {
    const LumoPatternEntry* entries;
    size_t count;
} LumoPatternIndex;

/* Format 1 (and every format but 2). */
typedef struct LumoPatternPack {
    LumoPatternIndex index;
    const unsigned char* base;
    unsigned char fileMode;
    const char* fileRoot;
} LumoPatternPack;

/* Format 2: read by existsSync only. A store neither loaded nor in file mode finds nothing. */
typedef struct LumoPatternStore2 {
    const unsigned char* buffer;
    LumoPatternIndex index;
    unsigned char loaded;
    unsigned char fileMode;
    const char* fileRoot;
} LumoPatternStore2;

typedef struct LumoPatternPack2 {
    LumoPatternIndex reserved;
    LumoPatternStore2 store;
} LumoPatternPack2;

/* Host callback slots; RegisterEvent takes any of them cast to LumoEventCallback. */
enum {
    LUMO_EVENT_BEHAVIOR_REPORT = 0,
    LUMO_EVENT_SCRIPT_TEXT = 2,
    LUMO_EVENT_EVALUATION_END = 3,
    LUMO_EVENT_DECODE_SCRIPT = 4,
    LUMO_EVENT_LOG = 6,
    LUMO_EVENT_TRANSLATE_CLASS = 7,
    LUMO_EVENT_SLOT_COUNT = 8 /* slots 1 and 5 are reserved: registered like any slot, never called */
};

typedef void (*LumoEventCallback)(void);
/* Every argument the library hands a callback lives only during the call (the host copies what it
   keeps), apart from behaviorRoot, the host's own pointer given to V8InitWorker. */
/* Slot 0: behaviour report. The names, the vector and its strings live only during the call. */
typedef void (*LumoBehaviorReportCallback)(void* behaviorRoot, const char* name, const char* objectName,
                                           std::vector<std::string>* args, intptr_t reserved);
/* Slot 2: script text met at run time; the text lives only during the call. */
typedef int (*LumoScriptTextCallback)(void* behaviorRoot, const char* text, intptr_t reserved1, intptr_t reserved2);
/* Slot 3: end of an evaluation; nothing but behaviorRoot is passed. */
typedef void (*LumoEvaluationEndCallback)(void* behaviorRoot, intptr_t reserved);
/* Slot 4: decode an encoded script; the host writes the decoded text into decoded (empty: keep).
   The text and the decoded string are the library's and live only during the call. */
typedef void (*LumoDecodeScriptCallback)(const char16_t* text, uint32_t length, std::u16string* decoded,
                                         intptr_t reserved);
/* Slot 6: log line. Levels: 0 trace, 1 information, 2 warning, 3 out of memory, 4 failure. The text
   and the source-file name live only during the call. */
typedef void (*LumoLogCallback)(int level, const char16_t* text, const char* sourceFile, int line, intptr_t reserved);
/* Slot 7: translate Java class bytes; the host writes script source into the stream. The bytes
   and the stream are the library's and live only during the call. */
typedef void (*LumoTranslateClassCallback)(const char* classBytes, uint32_t length, std::ostringstream* script);

/* Engine values for the host's own callbacks, which run on the emulation thread inside a script
   call. A local handle is passed by value as the address of its slot; a persistent handle is the
   host's storage of one such address (null: empty). The callback types are the engine's: the info
   pointer is the engine's callback information, passed by reference. Templates and values end
   with FinalizeParser: the script-value exports refuse a template of an earlier cycle (a logged
   line, nothing done), and a value of an earlier cycle must not be passed at all. */
typedef void* LumoLocalHandle;
typedef void* LumoPersistentHandle;
typedef struct LumoCallbackInfo LumoCallbackInfo;
typedef struct LumoPropertyInfo LumoPropertyInfo;
typedef void (*LumoInvocationCallback)(const LumoCallbackInfo* info);
typedef void (*LumoNamedGetter)(LumoLocalHandle name, const LumoPropertyInfo* info);
typedef void (*LumoNamedSetter)(LumoLocalHandle name, LumoLocalHandle value, const LumoPropertyInfo* info);
typedef void (*LumoIndexedGetter)(uint32_t index, const LumoPropertyInfo* info);

typedef void (*LumoNodeCallback)(LumoNode* node, void* user);
typedef void (*LumoScriptElementCallback)(LumoScriptElement* element, void* user);

#ifdef __cplusplus
extern "C" {
#endif

/* Life cycle. InitializeParser: 0 (also when already initialised), -8 out of memory.
   FinalizeParser: always 0; releases every document and worker still held; a later
   InitializeParser starts a new, complete cycle. */
LUMO_EXPORT int InitializeParser(void);
LUMO_EXPORT int FinalizeParser(void);
/* Starts the JavaScript engine; logs "ERROR:::::: init v8 failed" when it cannot (also after
   V8Dispose: disposal is permanent). */
LUMO_EXPORT void V8Initialize(void);
/* Disposes the engine for good: 1 when disposed (also when it was never started). */
LUMO_EXPORT unsigned char V8Dispose(void);

/* Parser options: 1, 4, 5, 6, 7, 8 take 4 bytes, 3 one byte, 9, 11 and 12 eight bytes, 2 a comma
   list of tag names of any length. Option 8 is the emulation thread's idle interval in milliseconds.
   Option 12 is the native memory budget of a page run, in bytes (0 or below: the default, 2 GiB):
   the live memory a run drives outside the engine heap (canvas pixel buffers, array buffers and
   typed arrays, the string bodies its scripts are shown, text builds, nodes at a fixed size each).
   A run starts when a worker is initialised; what earlier runs hold no longer counts. At the budget
   a buffer or pixel array is refused with the error a too-large one gets, and a text that cannot
   be built or shown ends the running script, as the engine's heap limit does; the host goes on.
   -7 for a null value or a size of 0 or below, whatever the option. */
LUMO_EXPORT int SetParserOption(int option, const void* value, int size);

/* Documents. */
LUMO_EXPORT LumoDocument* CreateDocument(const char16_t* html, int length, const char* url);
LUMO_EXPORT int IncParseDocument(const char16_t* html, int length, LumoDocument* document);
LUMO_EXPORT int AppendDocument(void);
LUMO_EXPORT int ReleaseDocument(LumoDocument* document);
LUMO_EXPORT int SetReferrer(LumoDocument* document, const char* referrer);

/* DOM walking. Every node and script element the library hands out (GetRootNode, GetNextNode,
   IterateTagList, IterateScriptElement) stays valid, whatever scripts do to the tree (remove it,
   replace its parent's content, let its wrapper go, clear or release the worker), until its
   document is released by ReleaseDocument (also while a page worker keeps the document for its
   scripts) or FinalizeParser; the library holds it until then. A held node may have left the
   document: its parent chain (GetNextNode step 0) then ends elsewhere than at GetRootNode.
   The node and script element exports act on held handles only; any other (never handed out,
   or let go since) gets the "not held" answer: -1, null, or 0 from IsExecuted and
   GetNodeAttrCount, -2 from GetNodePosition. Before InitializeParser and after FinalizeParser
   the exports that answer a status code answer -13 for a non-null handle (GetText,
   OrignalInlineScript and GetSrc empty their output first). IterateTagList and
   IterateScriptElement stop when a callback releases the document; IterateTagList answers -1 for
   a null tag name. A document's handle is also its root node's (GetRootNode's answer).
   IsNodeInDocument: 1 when a held node's parent chain ends at its document, 0 when it has left
   it, -1 for a node not held, -13 for a non-null handle when not initialised; asked again for
   nodes of a chain, it costs no walk of that chain unless a script took one of the nodes asked
   about or above them out of its parent. */
LUMO_EXPORT LumoNode* GetRootNode(LumoDocument* document);
LUMO_EXPORT LumoNode* GetNextNode(LumoNode* node, unsigned step);
LUMO_EXPORT int IterateTagList(LumoDocument* document, const char* tagName, LumoNodeCallback callback, void* user);
LUMO_EXPORT int GetNodeName(LumoNode* node, std::u16string* out);
LUMO_EXPORT int GetNodeAttr(LumoNode* node, const char* name, std::u16string* out);
LUMO_EXPORT int GetNodeAttrCount(LumoNode* node);
LUMO_EXPORT int GetNodeContent(LumoNode* node, std::u16string* out);
LUMO_EXPORT int GetNodePosition(LumoNode* node);
LUMO_EXPORT int GetNodeType(LumoNode* node);
LUMO_EXPORT int IsNodeInDocument(LumoNode* node);
LUMO_EXPORT int IterateScriptElement(LumoDocument* document, LumoScriptElementCallback callback, void* user);
LUMO_EXPORT int GetText(LumoScriptElement* element, std::u16string* out);
LUMO_EXPORT int OrignalInlineScript(LumoScriptElement* element, std::u16string* out);
LUMO_EXPORT int GetSrc(LumoScriptElement* element, std::u16string* out);
LUMO_EXPORT int SetIsExecuted(LumoScriptElement* element, int flag);
LUMO_EXPORT unsigned char IsExecuted(LumoScriptElement* element);
LUMO_EXPORT int GetOnloadScript(LumoDocument* document, std::u16string* out);
LUMO_EXPORT int GetOnBeforeEditFocusScript(LumoDocument* document, std::u16string* out);
LUMO_EXPORT int GetLocationStdWStringURL(LumoDocument* document, std::u16string* out);
LUMO_EXPORT int GetClickATagElementsIndex(LumoDocument* document, std::vector<int32_t>* out);
LUMO_EXPORT int GetSubmitFormTagElementsIndex(LumoDocument* document, std::vector<int32_t>* out);
LUMO_EXPORT int ExtractBase64Contents(LumoDocument* document, std::vector<std::string>* out);

/* Host callback table. RegisterEvent: -17 type outside 0..7, -18 null callback. A C++ exception
   thrown by a host function the library calls (these slots, and the functions given to the
   script-value exports) ends at the library: it is logged ("unexpected exception caught in
   script->Run()!", level 3) and the script goes on as after a call that did nothing; except a
   std::bad_alloc thrown while the engine calls the library (a report function, a host function
   the script calls), which ends the running script as the library's own failed allocations do.
   No C++ exception unwinds into the engine: one thrown in any callback the engine makes ends
   the running script (the run returns 0 and the worker runs its next script), logged once by
   "JSScriptWorker", at level 3 for std::bad_alloc ("out of memory: an allocation failed,
   terminate the running script.") and at level 4 otherwise ("a native call failed, terminate the
   running script."); a callback outside a script (garbage collection, disposal) only logs. A DOM
   change that failed half way leaves the document whole for the exports that follow. */
LUMO_EXPORT int RegisterEvent(int type, LumoEventCallback callback, intptr_t hostValue);
LUMO_EXPORT int UnregisterEvent(int type);

/* Workers and emulation. Mode 0: a page with its document; mode 1: bare JavaScript. */
LUMO_EXPORT LumoWorker* V8InitWorker(LumoDocument* document, void* behaviorRoot, int mode, const void* patternPack,
                                     int patternFormat);
LUMO_EXPORT int V8CreateContext(LumoWorker* worker);
/* Splices the global hook object into a page context's prototype chain once per marker name,
   setting the global's own property markerName to "true" (a string "true" the page put there
   itself, in any letter case, also counts as installed). No getter, setter or conversion of the
   page runs. */
LUMO_EXPORT unsigned char V8InstallGlobalHook(const char* markerName, LumoWorker* worker);
/* Runs a NUL-terminated script, waiting up to timeoutMs (-1: no limit) before it terminates the
   run; returns 0 whatever the script did. Page code the engine queues meanwhile (promise jobs,
   finalization callbacks, other posted tasks) runs after the script within the same time-out, and
   only in this worker's contexts: another worker's is ended unrun. Once the run is terminated, that
   code is ended unrun and never started again. No other export runs page code: the other worker
   requests and FinalizeParser end posted tasks unrun, and a worker's promise jobs wait for its next
   run (those of a worker cleared or released never run). */
LUMO_EXPORT int V8EmulationScript(LumoWorker* worker, const char16_t* script, int timeoutMs);
LUMO_EXPORT int V8ClearContext(LumoWorker* worker);
LUMO_EXPORT int V8ReleaseWorker(LumoWorker* worker);
/* The worker served last; it may have been released since (its handle then answers "not held"). */
LUMO_EXPORT LumoWorker* V8GetCurrentJSWorkerHandle(void);
/* Stops the script the emulation thread runs now; safe from any thread. */
LUMO_EXPORT void V8TerminateExecution(void);
/* These act on the emulation thread's isolate when called on that thread (from a callback);
   from any other thread they answer as a thread without an isolate. */
LUMO_EXPORT unsigned char V8IsExecutionTerminating(void);
LUMO_EXPORT unsigned char V8IdleNotification(void);
LUMO_EXPORT void V8CleanHeap(void);
LUMO_EXPORT intptr_t V8AdjustAmountOfExternalAllocatedMemory(int changeInBytes);
LUMO_EXPORT void V8IgnoreOutOfMemoryException(void);

/* Script values, for host callbacks on the emulation thread; from any other thread they do
   nothing: the tests, V8HasRealNamedProperty and V8SetHolder answer 0, V8ObjectToString -14 with
   its output emptied, V8IsCallingContextEmpty 1 (no script calls from there). Those that make,
   bind, convert or throw values need a script run (V8EmulationScript): from a callback of any other
   request (a log line) they do nothing either. V8GetBehaviorRootHandle answers on any thread.
   V8NewPersistentFromObj and V8NewPersistent store into *out, once, the address of a cell the
   library owns, which holds the object as an engine handle's slot does (the library keeps it so
   through the collections) while the object lives; the host must not dispose of it, and the
   library never writes *out again (the host may reuse that storage at any time). No such address
   is handed out twice in a cycle: once the collector took the object, that handle answers as empty
   in every export for the rest of the cycle, whatever is bound later, and its cell must not be
   read.
   V8ConfigureTemplate refuses, with a logged line and nothing changed, an internal-field count
   below 0 or above 252, and a template that has made an instance (the engine takes no more
   configuration then). */
LUMO_EXPORT void V8GetFucntionTemplate(const char* className, LumoPersistentHandle* cache,
                                       LumoInvocationCallback callback);
LUMO_EXPORT void V8ConfigureTemplate(const void* required, int internalFieldCount, LumoNamedGetter getter,
                                     LumoNamedSetter setter, LumoIndexedGetter indexedGetter,
                                     LumoInvocationCallback callAsFunction, LumoPersistentHandle* functionTemplate);
LUMO_EXPORT void V8NewPersistentFromObj(LumoLocalHandle object, void* native, LumoPersistentHandle* out);
LUMO_EXPORT void V8NewPersistent(LumoLocalHandle functionTemplate, void* native, LumoPersistentHandle* out);
LUMO_EXPORT unsigned char V8HasRealNamedProperty(const LumoPropertyInfo* info, LumoLocalHandle key);
LUMO_EXPORT unsigned char V8SetHolder(const LumoPropertyInfo* info, LumoLocalHandle key, LumoLocalHandle* value);
LUMO_EXPORT void V8ThrowException(const char* text);
/* Tests of a value; an empty handle answers 0, and so does any call off the emulation thread. */
LUMO_EXPORT unsigned char V8IsObject(LumoLocalHandle* value);
LUMO_EXPORT unsigned char V8IsFunction(LumoLocalHandle* value);
LUMO_EXPORT unsigned char V8IsBoolean(LumoLocalHandle* value);
LUMO_EXPORT unsigned char V8IsDate(LumoLocalHandle* value);
LUMO_EXPORT unsigned char V8IsString(LumoLocalHandle* value);
LUMO_EXPORT unsigned char V8IsNumber(LumoLocalHandle* value);
/* UTF-8 text of the value; -14 when it is empty, -1 (nothing converted) for a null output. */
LUMO_EXPORT int V8ObjectToString(LumoLocalHandle value, std::string* out);
/* The behaviour root of the worker served last while that worker is held, else null. */
LUMO_EXPORT void* V8GetBehaviorRootHandle(void);
LUMO_EXPORT void NewV8String(LumoLocalHandle* out, const char* text);
LUMO_EXPORT void V8CloseString(LumoLocalHandle* out, LumoLocalHandle text);
LUMO_EXPORT int V8IsCallingContextEmpty(void);
LUMO_EXPORT void V8True(LumoLocalHandle* out);
LUMO_EXPORT void V8Null(LumoLocalHandle* out);
/* Cached functions for valueOf and toString, built from the first callback after each new isolate;
   a null callback drops the cached one. */
LUMO_EXPORT void V8SetValueOfFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out);
LUMO_EXPORT void V8SetToStringFunCallback(LumoInvocationCallback callback, LumoLocalHandle* out);

#ifdef __cplusplus
}
#endif

#endif /* LUMO64_H */
