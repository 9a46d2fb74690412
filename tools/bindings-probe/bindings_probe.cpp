// bindings-probe types | eval JS | convert JS
//   types    one JSON line per interface descriptor: type, class, parent, fields, map, constants
//            and the own names of an instance, the prototype and the constructor, in order.
//   eval     runs JS in a bare context holding every constructor under its class name and prints
//            the result as text.
//   convert  prints each string conversion of the value of JS, and toInt32 with its ok flag.
// The isolate is made the way the emulation thread makes it. Exit status 1 when the script throws.
#include <v8.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "engine/engine_runtime.h"
#include "engine/static_tables.h"
#include "os/utf8_conversion.h"

namespace {

using namespace WebCore;

// The filter drops names that functions carry by themselves, and it runs on instance, prototype
// and constructor alike, so an interface's own "length" or "name" is left out too. The result is
// already JSON text, such as ["a","b"].
const char* const kOwnNamesScript =
    "(function(o) {"
    "  var skip = ['length', 'name', 'arguments', 'caller', 'prototype', 'constructor'];"
    "  return JSON.stringify(Object.getOwnPropertyNames(o).filter(function(n) { return skip.indexOf(n) < 0; }));"
    "})";

// Utf8Value holds a null pointer when the value's conversion to a string throws; that becomes an
// empty string here.
std::string utf8Of(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    v8::String::Utf8Value text(isolate, value);
    return *text ? *text : "";
}

// A null String prints as "(null)" so that it can be told from an empty one, which prints nothing.
std::string utf8Of(const String& string) {
    if (string.isNull())
        return "(null)";
    return OS::utf8FromWide(std::u16string(string.characters(), string.length()));
}

// Keeps one context entered for its whole life. The handles it holds and returns are Locals, so
// the caller must open a HandleScope before making a Probe and keep it open until the Probe is
// gone.
class Probe {
public:
    explicit Probe(v8::Isolate* isolate) : isolate_(isolate), context_(v8::Context::New(isolate)) {
        context_->Enter();
        v8::Local<v8::Value> objectPrototype = run("Object.prototype");
        for (const WrapperDescriptor& descriptor : allWrapperDescriptors()) {
            v8::Local<v8::Function> constructor;
            // The type test comes first, so getConstructor is not called for
            // UndetectableHTMLCollection. A descriptor without a constructor is passed over and
            // sets no global.
            if (descriptor.type == WrapperTypes::UndetectableHTMLCollection ||
                !V8DOMWrapper::getConstructor(context_, descriptor.type, objectPrototype).ToLocal(&constructor))
                continue;
            context_->Global()
                ->Set(context_, v8::String::NewFromUtf8(isolate_, descriptor.className).ToLocalChecked(), constructor)
                .Check();
        }
    }
    ~Probe() { context_->Exit(); }

    // The script's value, or empty with the exception's text in `failure`.
    v8::Local<v8::Value> run(const char* script) {
        v8::TryCatch tryCatch(isolate_);
        v8::Local<v8::Script> compiled;
        v8::Local<v8::Value> result;
        v8::Local<v8::String> source;
        // Each step runs only if the one before gave a handle, so a syntax error and a runtime
        // throw both reach the failure path below. No HandleScope is opened here, which is why the
        // result can be returned as a plain Local.
        if (v8::String::NewFromUtf8(isolate_, script).ToLocal(&source) &&
            v8::Script::Compile(context_, source).ToLocal(&compiled) && compiled->Run(context_).ToLocal(&result))
            return result;
        // Written only on failure and not cleared on success, so it is meaningful just after an
        // empty result. "no result" covers a step that fails with nothing caught.
        failure = tryCatch.HasCaught() ? utf8Of(isolate_, tryCatch.Exception()) : "no result";
        return {};
    }

    int types() {
        // The script is a constant function expression, so its value is cast without a check.
        v8::Local<v8::Function> ownNames = run(kOwnNamesScript).As<v8::Function>();
        // Unlike the loop in the constructor, this one leaves no descriptor out.
        for (const WrapperDescriptor& descriptor : allWrapperDescriptors()) {
            v8::Local<v8::FunctionTemplate> interfaceTemplate = V8DOMWrapper::getTemplate(isolate_, descriptor.type);
            v8::Local<v8::Function> constructor = interfaceTemplate->GetFunction(context_).ToLocalChecked();
            // An instance made from the template alone: some constructors refuse to run without arguments.
            v8::Local<v8::Object> instance =
                interfaceTemplate->InstanceTemplate()->NewInstance(context_).ToLocalChecked();
            v8::Local<v8::Value> prototype =
                constructor->Get(context_, v8::String::NewFromUtf8Literal(isolate_, "prototype")).ToLocalChecked();
            // The last three values are printed without quotes because namesOf returns JSON
            // already.
            std::printf("{\"type\":%d,\"class\":\"%s\",\"parent\":%d,\"fields\":%d,\"map\":\"%s\",\"constants\":%zu,"
                        "\"instance\":%s,\"prototype\":%s,\"constructor\":%s}\n",
                        descriptor.type, descriptor.className, descriptor.parent, descriptor.fieldCount,
                        mapName(descriptor.map), descriptor.constants.size(), namesOf(ownNames, instance).c_str(),
                        namesOf(ownNames, prototype).c_str(), namesOf(ownNames, constructor).c_str());
        }
        return 0;
    }

    int eval(const char* script) {
        v8::Local<v8::Value> result = run(script);
        if (result.IsEmpty()) {
            std::printf("exception: %s\n", failure.c_str());
            return 1;
        }
        std::printf("%s\n", utf8Of(isolate_, result).c_str());
        return 0;
    }

    int convert(const char* script) {
        v8::Local<v8::Value> value = run(script);
        if (value.IsEmpty()) {
            std::printf("exception: %s\n", failure.c_str());
            return 1;
        }
        printString("toWebCoreString", V8Conversions::toWebCoreString(isolate_, value));
        printString("toWebCoreStringWithNullCheck", V8Conversions::toWebCoreStringWithNullCheck(isolate_, value));
        printString("toWebCoreStringWithNullOrUndefinedCheck",
                    V8Conversions::toWebCoreStringWithNullOrUndefinedCheck(isolate_, value));
        // Passed by reference and printed beside the number, so a reader can tell a 0 that was
        // converted from one that was not.
        bool ok = false;
        const int32_t number = V8Conversions::toInt32(isolate_, value, ok);
        std::printf("toInt32: %d ok=%d\n", number, ok ? 1 : 0);
        return 0;
    }

    std::string failure;

private:
    static const char* mapName(WrapperMapKind kind) {
        switch (kind) {
        case WrapperMapKind::node:
            return "node";
        case WrapperMapKind::domObject:
            return "DOM object";
        case WrapperMapKind::activeObject:
            return "active object";
        default:
            return "none";
        }
    }
    // A failed call gives the JSON word null, so the line that types() prints still parses.
    std::string namesOf(v8::Local<v8::Function> ownNames, v8::Local<v8::Value> object) {
        v8::Local<v8::Value> names;
        if (!ownNames->Call(context_, v8::Undefined(isolate_), 1, &object).ToLocal(&names))
            return "null";
        return utf8Of(isolate_, names);
    }
    // impl() is tested before the table lookup because a String may have none; such a string gets
    // no suffix.
    static void printString(const char* name, const String& string) {
        std::printf("%s: %s%s\n", name, utf8Of(string).c_str(),
                    string.impl() && string.impl()->inInternedTable() ? " (interned)" : "");
    }

    v8::Isolate* isolate_;
    v8::Local<v8::Context> context_;
};

int usage() {
    std::fprintf(stderr, "usage: bindings-probe types | eval JS | convert JS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    // The argument count must match exactly: "types" with an extra word, or "eval" without a
    // script, ends in the usage text and status 2.
    const bool types = !std::strcmp(argv[1], "types") && argc == 2;
    const bool eval = !std::strcmp(argv[1], "eval") && argc == 3;
    const bool convert = !std::strcmp(argv[1], "convert") && argc == 3;
    if (!types && !eval && !convert)
        return usage();

    kova::setUpStaticTables();
    if (!kova::EngineRuntime::initialize())
        return 3;
    // The isolate has to be entered before the hooks and the context are set up on it, and exited
    // before it is disposed of.
    v8::Isolate* isolate = kova::EngineRuntime::createEmulationIsolate();
    isolate->Enter();
    installWrapperGCHooks(isolate);
    int status = 0;
    {
        // The block sets the order of destruction: the Probe leaves its context first, then the
        // scope drops the handles, and only then are the bindings' objects and the isolate
        // released below.
        v8::HandleScope scope(isolate);
        Probe probe(isolate);
        status = types ? probe.types() : eval ? probe.eval(argv[2]) : probe.convert(argv[2]);
    }
    // Runs while the isolate is still entered but after the last context and handle of this
    // function are gone.
    releaseBindingsEngineObjects();
    isolate->Exit();
    kova::EngineRuntime::disposeEmulationIsolate(isolate);
    kova::tearDownStaticTables();
    return status;
}
