// The script side of the generic objects: the ActiveXObject constructor, the script objects bound
// to generic objects, and the interceptors through which every access to them is reported,
// answered or turned into a new child object.
#pragma once

#include <v8.h>

namespace kova {

class JSScriptWorker;

class V8GenericObject {
public:
    // A creation proceeds while the worker holds at most this many objects.
    static constexpr int kObjectLimit = 5000;

    // The ActiveXObject constructor, configured, on the first call after the template generation
    // changed (or after releaseTemplates); empty on later calls. The window's global template
    // installs it as "ActiveXObject".
    static v8::Local<v8::FunctionTemplate> configuredActiveXObjectTemplate(v8::Isolate* isolate);
    // Drops every cached template; the owner of the isolate calls it before the isolate goes.
    static void releaseTemplates();

    // An emulated object for a property that an object element does not answer: a new generic
    // object (programme identifier, parent name; null reads as empty) registered for worker.
    // Empty when the limit stops the creation (the running script is then terminated).
    static v8::Local<v8::Object> createAndRegister(v8::Isolate* isolate, const char* programId,
                                                   const char* parentName, JSScriptWorker* worker);
    // The "_global" hook object registered for worker, for the page global's prototype chain.
    static v8::Local<v8::Object> createGlobalObject(v8::Isolate* isolate, JSScriptWorker* worker);

    // valueOf and toString of emulated objects: the holder itself, and the string "1".
    static void valueOfCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
    static void toStringCallback(const v8::FunctionCallbackInfo<v8::Value>& info);
    // The functions over them, one template each per template generation; generic nodes hand
    // out the same ones.
    static v8::Local<v8::Function> valueOfFunction(v8::Isolate* isolate);
    static v8::Local<v8::Function> toStringFunction(v8::Isolate* isolate);
};

}  // namespace kova
