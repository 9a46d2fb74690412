/*
 * Runs scripts in a V8 context built by hand and turns each outcome into text. The constructor
 * makes its own worker the current one, lets the caller's callback fill the global template before
 * the context is created from it, and leaves the isolate entered until the destructor.
 */
#include "emulation/support/script_context.h"

#include "activex/generic_object_register.h"
#include "activex/v8_generic_object.h"
#include "emulation/support/recorder.h"
#include "engine/engine_runtime.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

namespace lumotest {

ScriptContext::ScriptContext(const ConfigureGlobal& configureGlobal)
    : worker_(std::make_unique<kova::JSScriptWorker>(nullptr, nullptr, &Recorder::behaviorRoot)),
      allocator_(v8::ArrayBuffer::Allocator::NewDefaultAllocator()) {
    kova::EngineRuntime::initialize();
    kova::setCurrentWorker(worker_.get());
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator_.get();
    isolate_ = v8::Isolate::New(params);
    isolate_->Enter();
    v8::HandleScope scope(isolate_);
    v8::Local<v8::FunctionTemplate> window = v8::FunctionTemplate::New(isolate_);
    v8::Local<v8::ObjectTemplate> global = window->InstanceTemplate();
    configureGlobal(isolate_, global);
    context_.Reset(isolate_, v8::Context::New(isolate_, nullptr, global));
}

ScriptContext::~ScriptContext() {
    kova::GenericObjectRegister::instance().releaseWorker(worker_.get());
    kova::V8GenericObject::releaseTemplates();
    // The handle is reset here because the member's own destructor runs only after Dispose, when
    // the isolate is gone.
    context_.Reset();
    isolate_->Exit();
    isolate_->Dispose();
}

std::string ScriptContext::run(const std::string& source) {
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Context> ctx = context();
    v8::Context::Scope entered(ctx);
    v8::TryCatch tryCatch(isolate_);
    v8::Local<v8::String> text = v8::String::NewFromUtf8(isolate_, source.c_str()).ToLocalChecked();
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> value;
    // ToLocal fails both for a syntax error and for a throw at run time, so both end in the code
    // below.
    if (v8::Script::Compile(ctx, text).ToLocal(&script) && script->Run(ctx).ToLocal(&value)) {
        v8::String::Utf8Value utf8(isolate_, value);
        return *utf8 ? *utf8 : "<unprintable>";
    }
    if (tryCatch.HasTerminated()) {
        // Without the cancel, the pending termination could also stop the next script run in this
        // isolate.
        isolate_->CancelTerminateExecution();
        return "terminated";
    }
    v8::String::Utf8Value utf8(isolate_, tryCatch.Exception());
    return std::string("throws: ") + (*utf8 ? *utf8 : "<unprintable>");
}

}  // namespace lumotest
