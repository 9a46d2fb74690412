// A patched-engine isolate with one context whose global object carries
// recording hook functions, for the engine-change tests.
#ifndef TESTS_JSENGINE_CHANGES_SCRIPT_HARNESS_H
#define TESTS_JSENGINE_CHANGES_SCRIPT_HARNESS_H

#include <libplatform/libplatform.h>
#include <lumo-engine.h>
#include <v8.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace enginetest {

// Each hook records "name(argument)" into `hookLog`; a string argument longer
// than 40 units is written as "<N units>".
inline const char* const kRecordingHooks = R"JS(
var hookLog = [];
function describeHookArgument(value) {
  if (typeof value !== 'string') return typeof value + ':' + String(value);
  return value.length > 40 ? '<' + value.length + ' units>' : value;
}
var lastHookArgument;
function recordHook(name, args) {
  lastHookArgument = args[0];
  hookLog.push(name + '(' + (args.length ? describeHookArgument(args[0]) : '') + ')');
}
function units(code, count) { return String.fromCharCode(code).repeat(count); }
function beforeEval() { recordHook('beforeEval', arguments); }
function beforeUnescape() { recordHook('beforeUnescape', arguments); }
function unescapeParamTooLong() { recordHook('unescapeParamTooLong', arguments); }
function afterUnescape() { recordHook('afterUnescape', arguments); }
function concatShellCode() { recordHook('concatShellCode', arguments); }
var window = globalThis;
)JS";

class ScriptHarness {
public:
    using ConfigureGlobal = std::function<void(v8::Isolate*, v8::Local<v8::ObjectTemplate>)>;

    // `prelude` runs first in the new context; then, as after every context
    // creation, `throwOnShellCode` is set and the shell-code report re-armed.
    // `configureGlobal` may add to the global template before the context is made.
    explicit ScriptHarness(const std::string& prelude = kRecordingHooks, bool throwOnShellCode = false,
                           const ConfigureGlobal& configureGlobal = {}) {
        initializeEngine();
        params_.array_buffer_allocator = allocator_.get();
        isolate_ = v8::Isolate::New(params_);
        // Promise jobs run only when a test asks, as the library runs them: a job queued by a run
        // that a termination ended is never taken up by the end of the next call.
        isolate_->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit);
        isolate_->Enter();
        v8::HandleScope scope(isolate_);
        v8::Local<v8::ObjectTemplate> global = v8::ObjectTemplate::New(isolate_);
        global->Set(isolate_, "makeExternal", v8::FunctionTemplate::New(isolate_, makeExternal));
        if (configureGlobal)
            configureGlobal(isolate_, global);
        context_.Reset(isolate_, v8::Context::New(isolate_, nullptr, global));
        context()->Enter();
        run(prelude);
        v8::SetShellCodeThrow(throwOnShellCode ? 1 : 0);
    }

    ~ScriptHarness() {
        {
            v8::HandleScope scope(isolate_);
            context()->Exit();
        }
        context_.Reset();
        isolate_->Exit();
        isolate_->Dispose();
    }

    ScriptHarness(const ScriptHarness&) = delete;
    ScriptHarness& operator=(const ScriptHarness&) = delete;

    v8::Isolate* isolate() const { return isolate_; }
    v8::Local<v8::Context> context() const { return context_.Get(isolate_); }

    // Runs `source` and returns its value as text, "throws: <exception>" or
    // "terminated".
    std::string run(const std::string& source) {
        v8::HandleScope scope(isolate_);
        return run(text(source));
    }
    std::string run(v8::Local<v8::String> source) {
        v8::HandleScope scope(isolate_);
        v8::TryCatch tryCatch(isolate_);
        v8::Local<v8::Script> script;
        v8::Local<v8::Value> value;
        if (v8::Script::Compile(context(), source).ToLocal(&script) && script->Run(context()).ToLocal(&value))
            return toText(value);
        if (tryCatch.HasTerminated()) {
            isolate_->CancelTerminateExecution();
            return "terminated";
        }
        return "throws: " + toText(tryCatch.Exception());
    }

    // Runs `source` with the shell-code check suspended, so that building
    // long operands reports nothing.
    std::string prepare(const std::string& source) {
        v8::SuspendShellCodeCheck(1);
        std::string result = run(source);
        v8::SuspendShellCodeCheck(0);
        return result;
    }

    // The recorded hook calls, joined by "; ", and clears the record.
    std::string takeHookLog() { return run("(function () { var l = hookLog.join('; '); hookLog = []; return l; })()"); }

    v8::Local<v8::String> text(const std::string& s) const {
        return v8::String::NewFromUtf8(isolate_, s.data(), v8::NewStringType::kNormal, static_cast<int>(s.size()))
            .ToLocalChecked();
    }

private:
    static void initializeEngine() {
        static std::once_flag once;
        static std::unique_ptr<v8::Platform> platform;
        std::call_once(once, [] {
            v8::V8::SetFlagsFromString("--no-opt");
            platform = v8::platform::NewDefaultPlatform();
            v8::V8::InitializePlatform(platform.get());
            v8::V8::Initialize();
        });
    }

    std::string toText(v8::Local<v8::Value> value) const {
        v8::String::Utf8Value utf8(isolate_, value);
        return *utf8 ? std::string(*utf8, utf8.length()) : std::string("<unprintable>");
    }

    // makeExternal(s): a copy of s held in an external string of the same width.
    class TwoByteResource : public v8::String::ExternalStringResource {
    public:
        explicit TwoByteResource(std::u16string s) : data_(std::move(s)) {}
        const uint16_t* data() const override { return reinterpret_cast<const uint16_t*>(data_.data()); }
        size_t length() const override { return data_.size(); }

    private:
        std::u16string data_;
    };
    class OneByteResource : public v8::String::ExternalOneByteStringResource {
    public:
        explicit OneByteResource(std::string s) : data_(std::move(s)) {}
        const char* data() const override { return data_.data(); }
        size_t length() const override { return data_.size(); }

    private:
        std::string data_;
    };
    static void makeExternal(const v8::FunctionCallbackInfo<v8::Value>& info) {
        v8::Isolate* isolate = info.GetIsolate();
        v8::Local<v8::String> s = info[0].As<v8::String>();
        v8::Local<v8::String> external;
        if (s->IsOneByte()) {
            std::string bytes(s->Length(), '\0');
            s->WriteOneByte(isolate, reinterpret_cast<uint8_t*>(bytes.data()));
            external = v8::String::NewExternalOneByte(isolate, new OneByteResource(std::move(bytes))).ToLocalChecked();
        } else {
            std::u16string units(s->Length(), u'\0');
            s->Write(isolate, reinterpret_cast<uint16_t*>(units.data()));
            external = v8::String::NewExternalTwoByte(isolate, new TwoByteResource(std::move(units))).ToLocalChecked();
        }
        info.GetReturnValue().Set(external);
    }

    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_{v8::ArrayBuffer::Allocator::NewDefaultAllocator()};
    v8::Isolate::CreateParams params_;
    v8::Isolate* isolate_ = nullptr;
    v8::Global<v8::Context> context_;
};

}  // namespace enginetest

#endif  // TESTS_JSENGINE_CHANGES_SCRIPT_HARNESS_H
