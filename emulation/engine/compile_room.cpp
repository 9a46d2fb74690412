#include "engine/compile_room.h"

#include <lumo-engine.h>

#include "engine/callback_guard.h"
#include "os/address_range.h"
#include "os/memory_reserve.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

constexpr uint64_t kBytesPerCodeUnit = 160;
constexpr uint64_t kBytesPerPatternUnit = 256;

// The engine ends the process when a zone cannot grow: room past the memory reserve is also looked
// for in the address space (under a limit such as prlimit --as), and without it the running script
// ends as at a failed allocation.
bool addressSpaceFor(uint64_t bytes) {
    if (bytes <= OS::MemoryReserve::kBytes || OS::AddressRange::available(bytes))
        return true;
    callback_guard::failed(CalledFrom::script, true);
    return false;
}

// The room is looked for, not kept: the zones are the engine's and go with the compile.
bool room(uint64_t bytes) {
    if (!NativeMemoryBudget::take(bytes)) {
        NativeMemoryBudget::reportExhausted();
        return false;
    }
    NativeMemoryBudget::giveBack(bytes);
    return addressSpaceFor(bytes);
}

bool roomToCompile(v8::Local<v8::String> code) { return room(kBytesPerCodeUnit * static_cast<uint64_t>(code->Length())); }

// Asked inside the engine, where no collection may start (guardedOutsideScript forbids the
// budget's).
bool roomToParsePattern(int length) { return room(kBytesPerPatternUnit * static_cast<uint64_t>(length)); }
bool roomToCompileLazily(int length) { return room(kBytesPerCodeUnit * static_cast<uint64_t>(length)); }

// Other values than strings are the engine's to answer as they are (eval gives them back).
v8::ModifyCodeGenerationFromStringsResult allowDynamicCompile(v8::Local<v8::Context>, v8::Local<v8::Value> source, bool) {
    return {!source->IsString() || roomToCompile(source.As<v8::String>()), {}};
}

}  // namespace

v8::MaybeLocal<v8::Script> compileWithRoom(v8::Local<v8::Context> context, v8::Local<v8::String> code,
                                           v8::ScriptOrigin* origin) {
    if (!roomToCompile(code))
        return {};
    return v8::Script::Compile(context, code, origin);
}

void installCompileRoom(v8::Isolate* isolate) {
    isolate->SetModifyCodeGenerationFromStringsCallback(guarded<&allowDynamicCompile>);
    v8::lumo_set_regexp_parse_room(guardedOutsideScript<&roomToParsePattern>);
    v8::lumo_set_lazy_compile_room(guardedOutsideScript<&roomToCompileLazily>);
}

void guardDynamicCompiles(v8::Local<v8::Context> context) { context->AllowCodeGenerationFromStrings(false); }

}  // namespace kova
