#include "engine/engine_runtime.h"

#include <libplatform/libplatform.h>
#include <lumo-engine.h>
#include <v8.h>

#include <mutex>

namespace kova {

namespace {

std::once_flag platformOnce;
std::unique_ptr<v8::Platform> platform;

}  // namespace

void EngineRuntime::initialize() {
    std::call_once(platformOnce, [] {
        v8::V8::SetFlagsFromString("--no-opt");
        platform = v8::platform::NewDefaultPlatform();
        v8::V8::InitializePlatform(platform.get());
        v8::V8::Initialize();
    });
}

int EngineRuntime::patchLevel() { return v8::lumo_engine_patch_level(); }

struct ScriptIsolate::Impl {
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator{v8::ArrayBuffer::Allocator::NewDefaultAllocator()};
    v8::Isolate* isolate = nullptr;
    std::mutex runningMutex;
    bool running = false;
};

ScriptIsolate::ScriptIsolate() : impl_(std::make_unique<Impl>()) {
    EngineRuntime::initialize();
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = impl_->allocator.get();
    impl_->isolate = v8::Isolate::New(params);
}

ScriptIsolate::~ScriptIsolate() { impl_->isolate->Dispose(); }

bool ScriptIsolate::run(const std::string& source, std::string* result) {
    v8::Isolate* isolate = impl_->isolate;
    {
        std::lock_guard<std::mutex> lock(impl_->runningMutex);
        impl_->running = true;
    }
    bool ok = false;
    {
        v8::Isolate::Scope isolateScope(isolate);
        v8::HandleScope handleScope(isolate);
        v8::Local<v8::Context> context = v8::Context::New(isolate);
        v8::Context::Scope contextScope(context);
        v8::TryCatch tryCatch(isolate);
        v8::Local<v8::String> text;
        v8::Local<v8::Script> script;
        v8::Local<v8::Value> value;
        if (v8::String::NewFromUtf8(isolate, source.data(), v8::NewStringType::kNormal,
                                    static_cast<int>(source.size())).ToLocal(&text) &&
            v8::Script::Compile(context, text).ToLocal(&script) && script->Run(context).ToLocal(&value)) {
            v8::String::Utf8Value utf8(isolate, value);
            result->assign(*utf8 ? *utf8 : "");
            ok = true;
        } else if (tryCatch.HasTerminated()) {
            result->assign("terminated");
        } else {
            v8::String::Utf8Value utf8(isolate, tryCatch.Exception());
            result->assign(*utf8 ? *utf8 : "exception");
        }
    }
    std::lock_guard<std::mutex> lock(impl_->runningMutex);
    impl_->running = false;
    isolate->CancelTerminateExecution();
    return ok;
}

void ScriptIsolate::terminate() {
    std::lock_guard<std::mutex> lock(impl_->runningMutex);
    if (impl_->running)
        impl_->isolate->TerminateExecution();
}

}  // namespace kova
