// The worker exports: each takes the export lock (through the export guard), checks its arguments
// and has the worker post its request to the emulation thread.
#include <new>

#include "engine/engine_runtime.h"
#include "engine/export_guard.h"
#include "engine/library_state.h"
#include "events/host_events.h"
#include "lumo64.h"
#include "os/memory_probe.h"
#include "pattern/pattern_access.h"
#include "worker/js_script_worker.h"

using namespace kova;

namespace {

constexpr const char* kLogFile = "VXJSEngineInterface";
constexpr const char* kPageHookMarker = "_GLOBAL_HOOK_OBJECT_EXIST_";
constexpr char16_t kInstallHookPrefix[] = u"\n_INSTALL_GLOBAL_HOOK_;\n";
constexpr char16_t kUninstallHookSuffix[] = u"\n_UNINSTALL_GLOBAL_HOOK_;\n";

// Under the export lock: the pool's worker for this handle, or null. Handles are never handed out
// twice (JSScriptWorker::handle), so one not in the pool is not held, released or not: nothing is
// kept of released handles.
std::shared_ptr<JSScriptWorker> held(LumoWorker* handle) {
    LibraryState& state = library();
    if (!state.validPool)
        return nullptr;
    auto it = state.validPool->find(handle);
    return it != state.validPool->end() ? it->second : nullptr;
}

bool nullHandle(LumoWorker* handle) {
    if (handle)
        return false;
    KOVA_LOG(1, kLogFile) << "Invalid worker handle!";
    return true;
}

// The export under its guard: the checks every worker export makes, then action with the held
// worker.
template <typename Action>
int withHeldWorker(Export id, LumoWorker* handle, Action action) {
    return guardedExport<int>(id, [&] {
        if (nullHandle(handle))
            return -1;
        std::shared_ptr<JSScriptWorker> worker = held(handle);
        return worker ? action(worker) : -1;
    });
}

bool engineDead(const char* exportName) {
    if (!EngineRuntime::emulationDead())
        return false;
    KOVA_LOG(4, kLogFile) << exportName << " fail: V8 is dead";
    return true;
}

// A worker made while the engine could not run stays so, also once a later worker has made the
// isolate.
bool notReady(const JSScriptWorker& worker, const char* exportName) {
    if (worker.initialised())
        return false;
    KOVA_LOG(4, kLogFile) << exportName << " fail: the worker was made while V8 was not ready";
    return true;
}

}  // namespace

extern "C" LUMO_EXPORT LumoWorker* V8InitWorker(LumoDocument* document, void* behaviorRoot, int mode,
                                                const void* patternPack, int patternFormat) {
    return guardedExport<LumoWorker*>(Export::V8InitWorker, [&]() -> LumoWorker* {
        LibraryState& state = library();
        if (!behaviorRoot)
            return nullptr;
        Document* held = mode == JSScriptWorker::kWithoutDocument ? nullptr : registeredDocument(document);
        if (mode != JSScriptWorker::kWithoutDocument && !held)
            return nullptr;
        KOVA_LOG(0, kLogFile) << "[lumo] PatterPack Address=[" << patternPack << "]";
        PatternAccess::setPack(patternPack, patternFormat);
        if (!state.thread) {
            KOVA_LOG(1, kLogFile) << "Emulate thread NOT exist!";
            return nullptr;
        }
        auto worker = std::make_shared<JSScriptWorker>(state.thread.get(), held, behaviorRoot);
        // In the pool before the emulation thread builds on it: a worker it has built is released
        // there, by V8ReleaseWorker or FinalizeParser, never here.
        auto pooled = state.validPool->emplace(worker->handle(), worker).first;
        if (!worker->initWorker(mode)) {
            state.validPool->erase(pooled);
            return nullptr;
        }
        KOVA_LOG(1, kLogFile) << "init worker " << static_cast<const void*>(worker->handle());
        return worker->handle();
    });
}

extern "C" LUMO_EXPORT int V8CreateContext(LumoWorker* handle) {
    return withHeldWorker(Export::V8CreateContext, handle, [](const std::shared_ptr<JSScriptWorker>& worker) {
        if (engineDead("V8CreateContext") || !worker->createNewContext())
            return -14;
        if (worker->mode() == JSScriptWorker::kPage) {
            if (worker->installGlobalHook(kPageHookMarker))
                library().globalHookInstalled = true;
            else
                KOVA_LOG(1, "V8GenericObject") << "Install Global Hook failed";
        }
        return 0;
    });
}

extern "C" LUMO_EXPORT unsigned char V8InstallGlobalHook(const char* markerName, LumoWorker* handle) {
    return guardedExport<unsigned char>(Export::V8InstallGlobalHook, [&]() -> unsigned char {
        if (engineDead("V8InstallGlobalHook") || !markerName || !handle)
            return 0;
        std::shared_ptr<JSScriptWorker> worker = held(handle);
        return worker && worker->installGlobalHook(markerName) ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT int V8EmulationScript(LumoWorker* handle, const char16_t* script, int timeoutMs) {
    return withHeldWorker(Export::V8EmulationScript, handle, [&](const std::shared_ptr<JSScriptWorker>& worker) {
        if (!script) {
            KOVA_LOG(4, kLogFile) << "V8EmulationScript fail: script string is NULL";
            return -1;
        }
        std::u16string copy;
        try {
            if (!OS::copyReadableWideString(script, &copy)) {
                KOVA_LOG(4, kLogFile) << "V8EmulationScript fail: script string is bad pointer";
                return -1;
            }
            if (worker->mode() == JSScriptWorker::kPage && library().globalHookInstalled)
                copy = kInstallHookPrefix + copy + kUninstallHookSuffix;
        } catch (const std::bad_alloc&) {
            KOVA_LOG(3, kLogFile) << "Fail to allocate memory for script_source_ in V8EmulationScript";
            copy.clear();
        }
        if (engineDead("V8EmulationScript") || notReady(*worker, "V8EmulationScript"))
            return -14;
        worker->emulateScript(copy, timeoutMs);
        return 0;
    });
}

extern "C" LUMO_EXPORT int V8ClearContext(LumoWorker* handle) {
    return withHeldWorker(Export::V8ClearContext, handle, [handle](const std::shared_ptr<JSScriptWorker>& worker) {
        if (engineDead("V8ClearContext") || notReady(*worker, "V8ClearContext"))
            return -14;
        worker->clearContext();
        KOVA_LOG(1, kLogFile) << "clean woker all " << static_cast<const void*>(handle);
        return 0;
    });
}

extern "C" LUMO_EXPORT int V8ReleaseWorker(LumoWorker* handle) {
    return withHeldWorker(Export::V8ReleaseWorker, handle, [handle](const std::shared_ptr<JSScriptWorker>& worker) {
        KOVA_LOG(1, kLogFile) << "release worker " << static_cast<const void*>(handle);
        library().validPool->erase(handle);
        worker->releaseOnEmulationThread();
        return 0;
    });
}
