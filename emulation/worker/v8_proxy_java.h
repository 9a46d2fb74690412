// The holder of a worker's context without a document: building it, running scripts in it and
// reporting their exceptions.
#pragma once

#include <v8.h>

#include <string>

namespace kova {

class V8Proxy_java {
public:
    // Its contexts queue their promise jobs in jobs (null: the isolate's own queue).
    explicit V8Proxy_java(v8::MicrotaskQueue* jobs = nullptr) : m_jobs(jobs) {}
    ~V8Proxy_java() { disposeContext(); }
    V8Proxy_java(const V8Proxy_java&) = delete;
    V8Proxy_java& operator=(const V8Proxy_java&) = delete;

    bool hasContext() const { return !m_context.IsEmpty(); }
    // Emulation thread, with a handle scope open.
    bool initContextIfNeeded();
    void run(const std::u16string& text);
    // The context is detached first: nothing it left queued reaches the job queue any more.
    void disposeContext();
    // Forgets the emulated file system's module and descriptors.
    void resetFakeNode();

    static void reportException(v8::Isolate* isolate, const v8::TryCatch& tryCatch);

private:
    v8::MicrotaskQueue* const m_jobs;
    v8::Global<v8::Context> m_context;
};

}  // namespace kova
