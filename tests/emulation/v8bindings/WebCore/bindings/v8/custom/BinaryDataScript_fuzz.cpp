// Bytes pick constructors, argument shapes, methods and indexed accesses of the binary-data
// bindings from a palette of hostile values; the script runs in one context. No input may crash,
// and every typed array made must keep length × element size within its buffer.
#include <v8.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "support/ScriptFuzzSupport.h"

namespace {

using bindingsfuzz::pick;

const char* const kConstructors[] = {"ArrayBuffer", "DataView", "Int8Array", "Int16Array", "Int32Array", "Uint8Array",
                                     "Uint16Array", "Uint32Array", "Float32Array", "Float64Array"};
// Each entry is source text pasted into the script, so an entry such as `new ArrayBuffer(16)`
// makes a fresh object at each use. The `pool` entries hand results of earlier steps back in as
// arguments. The throwing entries throw the numbers 1, 2 and 3, so the per-step catch can tell
// them from the string 'broken'.
const char* const kValues[] = {
    "NaN", "-1", "Math.pow(2,31)", "Math.pow(2,32)+8", "Math.pow(2,53)", "1.9", "'12'", "46341", "0", "3", "8",
    "Infinity", "-Infinity", "null", "undefined", "{}", "'x'", "true", "[1,,3]", "[1.5,-2,300,'4']",
    "(function(){var a=[]; a.length=1000; a[7]=2; return a;})()", "new ArrayBuffer(16)", "new ArrayBuffer(0)",
    "new Int8Array(5)", "new Uint16Array(3)", "new Float32Array(4)", "new Float64Array(2)", "new Int32Array([1,2])",
    "new DataView(new ArrayBuffer(4))", "new Uint8Array(8).subarray(2)",
    "{valueOf:function(){throw 1;}}", "{toString:function(){throw 2;}}",
    "(function(){var a=[1,2,3,4]; Object.defineProperty(a,3,{get:function(){throw 3;}}); return a;})()",
    "Object.create(new Int8Array(2))", "pool[0]", "pool[1]", "pool[2]",
};
const char* const kMethods[] = {"slice", "subarray", "set", "getInt8", "getUint16", "getInt32", "getFloat32", "getFloat64",
                                "setInt8", "setInt16", "setUint32", "setFloat32", "setFloat64"};
// The keys must match the names in kConstructors. ArrayBuffer and DataView are left out on purpose
// of the lookup: `sizes[name]` is then undefined and step() makes no length check for them.
const char* const kElementSizes = "var sizes={Int8Array:1,Uint8Array:1,Int16Array:2,Uint16Array:2,Int32Array:4,"
                                  "Uint32Array:4,Float32Array:4,Float64Array:8};";

class ScriptBuilder {
public:
    ScriptBuilder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    std::string build() {
        std::string script = kElementSizes;
        // The three slots match the `% 3` in step(), and filling them first gives a method call or
        // indexed access a receiver even before a constructor has run.
        script += "var pool=[new ArrayBuffer(8), new Float64Array(2), new Uint8Array(3)];";
        // step() reads at least one byte while input is left, so the loop ends. Each step has its
        // own try block: an ordinary exception ends that step alone, and only 'broken' is thrown
        // on to the caller.
        while (position_ < size_)
            script += "try{" + step() + "}catch(e){if(e==='broken')throw e;}";
        return script;
    }

private:
    // Once the input is used up this answers 0, so a step cut short is still completed as valid
    // script text.
    uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    std::string arguments() {
        std::string list;
        // Between 0 and 4 arguments; a count byte of 7 gives 2.
        for (int count = next() % 5, i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + pick(kValues, next());
        return list;
    }

    std::string step() {
        const uint8_t kind = next() % 4;
        const std::string slot = "pool[" + std::to_string(next() % 3) + "]";
        if (kind == 0) {
            // Read once into a variable because the same name must appear in the constructor call
            // and in both size lookups.
            const char* name = pick(kConstructors, next());
            // If the constructor throws, the assignment is not reached and the slot keeps its old
            // object. For the check, a Float64Array at offset 8 of a 16-byte buffer may have
            // length 1 (8 + 8 = 16); length 2 would give 24 and throw 'broken'.
            return "var x=new " + std::string(name) + "(" + arguments() + ");" + slot + "=x;" +
                   "if(sizes['" + name + "']&&(x.length*sizes['" + name +
                   "']+x.byteOffset>x.buffer.byteLength))throw 'broken';";
        }
        if (kind == 1)
            return slot + "." + pick(kMethods, next()) + "(" + arguments() + ");";
        // The byte range 0 to 255 becomes -8 to 247, which covers negative indexes, valid ones and
        // ones past the end: byte 5 gives -3, byte 10 gives 2.
        const std::string index = std::to_string(static_cast<int>(next()) - 8);
        if (kind == 2)
            return slot + "[" + index + "]=" + pick(kValues, next()) + ";";
        return "void " + slot + "[" + index + "];";
    }

    // Borrowed from the caller, so the builder must not outlive the input buffer.
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A new context with the binary-data constructors under their class names.
v8::Local<v8::Context> newContext(v8::Isolate* isolate) {
    v8::Local<v8::Context> made = v8::Context::New(isolate);
    v8::Context::Scope entered(made);
    for (const WebCore::WrapperDescriptor& descriptor : WebCore::allWrapperDescriptors()) {
        // Relies on the numbering of the wrapper types: those below ArrayBuffer are skipped.
        if (descriptor.type < WebCore::WrapperTypes::ArrayBuffer)
            continue;
        v8::Local<v8::Function> constructor;
        // Setting the global replaces the engine's own constructor of the same name, so the script
        // reaches the bindings and not the built-in typed arrays.
        if (WebCore::V8DOMWrapper::getConstructor(made, descriptor.type, v8::Local<v8::Value>()).ToLocal(&constructor))
            made->Global()->Set(made, v8::String::NewFromUtf8(isolate, descriptor.className).ToLocalChecked(), constructor).Check();
    }
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    v8::Isolate* isolate = bindingsfuzz::engineIsolate();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = newContext(isolate);
    v8::Context::Scope entered(context);
    const std::string script = ScriptBuilder(data, size).build();
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    v8::Local<v8::Value> result;
    // Run is tried only if compilation succeeded; a script that does not compile or that ends
    // normally goes straight to the clean-up.
    if (v8::Script::Compile(context, v8::String::NewFromUtf8(isolate, script.c_str()).ToLocalChecked()).ToLocal(&compiled) &&
        !compiled->Run(context).ToLocal(&result) && tryCatch.HasCaught()) {
        v8::String::Utf8Value text(isolate, tryCatch.Exception());
        // The text pointer is null when the exception cannot be turned into a string, so it is
        // tested before a std::string is built from it.
        if (*text && std::string(*text) == "broken")
            std::abort();
    }
    WebCore::removeAllDOMObjectsInCurrentThread();
    return 0;
}
