// The weak handles of the script objects bound to the host's native objects. The host gets the
// address of a cell of the library's own, once, when an object is bound: the cell holds the object
// as an engine handle's slot does (the library writes it anew after every collection, which may
// move the object), and its storage is never touched again. No cell address is handed out twice in
// an isolate's life, so the handle of an object the collector took never answers as a later one.
#pragma once

#include <v8.h>

namespace kova {

class HostBindings {
public:
    // A new weak handle to object, kept here until the collector frees the object or the isolate
    // goes; the address of its cell (null when no cell can be had).
    static void* bindWeak(v8::Isolate* isolate, v8::Local<v8::Object> object);
    // Whether slot is a cell handed out for an object the collector has taken since: the host's
    // handle is empty, its cell must not be read.
    static bool collected(v8::Isolate* isolate, const void* slot);
    // Emulation thread, before its isolate goes: drops every handle and cell of the isolate.
    static void releaseAll(v8::Isolate* isolate);
};

}  // namespace kova
