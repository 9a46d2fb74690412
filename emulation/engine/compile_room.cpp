#include "engine/compile_room.h"

#include "engine/callback_guard.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

constexpr uint64_t kBytesPerUnit = 32;

// The room is looked for, not kept: the zones are the engine's and go with the compile.
bool roomToCompile(v8::Local<v8::String> code) {
    const uint64_t bytes = kBytesPerUnit * static_cast<uint64_t>(code->Length());
    if (NativeMemoryBudget::take(bytes)) {
        NativeMemoryBudget::giveBack(bytes);
        return true;
    }
    NativeMemoryBudget::reportExhausted();
    return false;
}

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

void installDynamicCompileRoom(v8::Isolate* isolate) {
    isolate->SetModifyCodeGenerationFromStringsCallback(guarded<&allowDynamicCompile>);
}

void guardDynamicCompiles(v8::Local<v8::Context> context) { context->AllowCodeGenerationFromStrings(false); }

}  // namespace kova
