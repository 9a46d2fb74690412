// A context of its own isolate on the test thread, with a worker current for the reports, for
// tests that install page functions on a global template without a page.
#pragma once

#include <v8.h>

#include <functional>
#include <memory>
#include <string>

namespace kova {
class JSScriptWorker;
}

namespace lumotest {

class ScriptContext {
public:
    using ConfigureGlobal = std::function<void(v8::Isolate*, v8::Local<v8::ObjectTemplate>)>;

    // The global's prototype is an ordinary object whose own prototype is Object.prototype, as
    // for a window. Reports carry Recorder::behaviorRoot.
    explicit ScriptContext(const ConfigureGlobal& configureGlobal);
    // Releases the worker's generic objects and the cached templates, then the isolate.
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    v8::Isolate* isolate() const { return isolate_; }
    v8::Local<v8::Context> context() const { return context_.Get(isolate_); }
    kova::JSScriptWorker* worker() const { return worker_.get(); }

    // The script's value as text, "throws: " and the exception's text, or "terminated".
    std::string run(const std::string& source);

private:
    std::unique_ptr<kova::JSScriptWorker> worker_;
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_;
    v8::Isolate* isolate_ = nullptr;
    v8::Global<v8::Context> context_;
};

}  // namespace lumotest
