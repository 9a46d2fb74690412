// The holder of a worker's context without a document: building it, running scripts in it and
// reporting their exceptions.
#pragma once

#include <v8.h>

#include <string>

namespace kova {

class V8Proxy_java {
public:
    V8Proxy_java() = default;
    ~V8Proxy_java() { m_context.Reset(); }
    V8Proxy_java(const V8Proxy_java&) = delete;
    V8Proxy_java& operator=(const V8Proxy_java&) = delete;

    bool hasContext() const { return !m_context.IsEmpty(); }
    // Emulation thread, with a handle scope open.
    bool initContextIfNeeded();
    void run(const std::u16string& text);
    void disposeContext() { m_context.Reset(); }
    // Forgets the emulated file system's module and descriptors.
    void resetFakeNode();

    static void reportException(v8::Isolate* isolate, const v8::TryCatch& tryCatch);

private:
    v8::Global<v8::Context> m_context;
};

}  // namespace kova
