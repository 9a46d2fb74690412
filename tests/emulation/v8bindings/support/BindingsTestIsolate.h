// The fixture of the bindings tests: the document side's statics and DOM data, and an isolate made
// as the emulation thread makes it, with a fresh template generation and a context entered.
#pragma once

#include <gtest/gtest.h>
#include <v8.h>

#include <string>

namespace bindingstest {

// Raises the template generation the bindings see, as a new emulation isolate does.
void raiseTemplateGeneration();

class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script in the context; the result as UTF-8 text ("<exception: ...>" when it threw).
    std::string run(const char* script);
    v8::Local<v8::Value> eval(const char* script);
    // Binds every interface constructor under its class name on the global object.
    void installConstructors();
    void fullGC();

    v8::Isolate* isolate = nullptr;
    v8::Global<v8::Context> context;
    int nodesBefore = 0;

private:
    alignas(v8::HandleScope) unsigned char scope_[sizeof(v8::HandleScope)];
};

// The document side's statics and DOM data, as InitializeParser and FinalizeParser make and free them.
void startDocumentSide();
void stopDocumentSide();

// Makes and tears down an isolate alone (for cycle tests).
v8::Isolate* newTestIsolate();
void disposeTestIsolate(v8::Isolate* isolate);

}  // namespace bindingstest
