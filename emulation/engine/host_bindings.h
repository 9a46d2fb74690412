// The weak handles of the script objects bound to the host's native objects. The engine's weak
// callback writes only into the handles kept here; the host gets a copy of a handle's slot address
// once, when it is bound, and its storage is never touched again.
#pragma once

#include <v8.h>

namespace kova {

class HostBindings {
public:
    // A new weak handle to object, kept here until the collector frees the object or the isolate
    // goes; its slot address.
    static void* bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object);
    // Whether slot was handed out for an object the collector has taken since (and not for a
    // binding made after): the host's handle is empty, its slot must not be read.
    static bool collected(v8::Isolate* isolate, const void* slot);
    // Emulation thread, before its isolate goes: drops every handle of the isolate still kept.
    static void releaseAll(v8::Isolate* isolate);
};

}  // namespace kova
