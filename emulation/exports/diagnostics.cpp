/*
 * Runs a script in an isolate of its own, without a document, and reports the engine's patch
 * level.
 */
#include <cstring>
#include <string>

#include "engine/engine_runtime.h"
#include "lumo64.h"

extern "C" LUMO_EXPORT int LumoDiagRunScript(const char* source, char* out, int outSize) {
    if (!source || !out || outSize <= 0)
        return -1;
    kova::EngineRuntime::initialize();
    kova::ScriptIsolate isolate;
    std::string text;
    const bool ok = isolate.run(source, &text);
    // One byte is kept for the NUL: an outSize of 8 takes at most 7 bytes of text. The text is
    // copied whether or not the run succeeded.
    const size_t n = std::min(text.size(), static_cast<size_t>(outSize - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return ok ? 0 : -14;
}

extern "C" LUMO_EXPORT int LumoDiagEnginePatchLevel(void) {
    return kova::EngineRuntime::patchLevel();
}
