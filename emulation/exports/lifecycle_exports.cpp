// InitializeParser, FinalizeParser, V8Initialize and V8Dispose.
#include "engine/engine_runtime.h"
#include "engine/export_guard.h"
#include "engine/library_state.h"
#include "engine/static_tables.h"
#include "engine/termination_request.h"
#include "dom/HostLog.h"
#include "events/host_events.h"
#include "lumo64.h"
#include "platform/WorkInterruption.h"
#include "thread/emulate_thread.h"
#include "worker/js_script_worker.h"

using namespace kova;

extern "C" LUMO_EXPORT int InitializeParser(void) {
    return guardedExport<int>(Export::InitializeParser, [] {
        LibraryState& state = library();
        if (state.initialised)
            return 0;
        if (!setUpStaticTables())
            return -8;
        HostLog::install(&HostEvents::log, &HostEvents::logRegistered);
        HostLog::installDecoder([](const char16_t* text, int length, std::u16string* answer) {
            HostEvents::forwardEvent4(text, static_cast<uint32_t>(length), answer);
        });
        WorkInterruption::install(&runningScriptTerminationRequested);
        state.documents = std::make_unique<DocumentRegistry>();
        state.validPool = std::make_unique<WorkerPool>();
        state.thread = std::make_unique<V8EmulateThread>();
        if (!state.thread->started()) {
            state.thread.reset();
            return -8;
        }
        state.initialised = true;
        return 0;
    });
}

extern "C" LUMO_EXPORT int FinalizeParser(void) {
    return guardedExport<int>(Export::FinalizeParser, [] {
        LibraryState& state = library();
        if (!state.initialised)
            return 0;
        // From here on the library answers as finalised, also to the exports a callback of the
        // teardown calls: none makes, parses or reads a document the teardown frees.
        state.initialised = false;
        // Workers first (their engine objects go on the emulation thread), then documents, then the
        // thread; the tables they use go last. The releases and the thread's end cost time linear
        // in what is held and are waited for; only a thread held in one host callback for
        // V8EmulateThread::kHeldCallbackMs is taken for stuck. What such a thread may still reach
        // is left allocated.
        bool answered = true;
        for (auto& entry : *state.validPool) {
            answered = entry.second->releaseOnEmulationThread(true);
            if (!answered)
                break;
        }
        if (answered) {
            state.validPool.reset();
            state.documents.reset();
        }
        if (!state.thread->stop(answered)) {
            KOVA_LOG(2, "VXJSEngineInterface")
                << "FinalizeParser: the emulation thread did not end in time, left running";
            state.abandonHeldObjects();
            return 0;
        }
        state.validPool.reset();
        state.documents.reset();
        state.thread.reset();
        // A thread left running (this cycle's or an earlier one's) may still use the tables.
        if (!V8EmulateThread::anyLeftRunning())
            tearDownStaticTables();
        return 0;
    });
}

extern "C" LUMO_EXPORT void V8Initialize(void) {
    guardedExport<void>(Export::V8Initialize, [] {
        if (!EngineRuntime::initialize())
            KOVA_LOG(4, "VXJSEngineInterface") << "ERROR:::::: init v8 failed";
    });
}

extern "C" LUMO_EXPORT unsigned char V8Dispose(void) {
    return guardedExport<unsigned char>(Export::V8Dispose, [] { return EngineRuntime::dispose() ? 1 : 0; });
}
