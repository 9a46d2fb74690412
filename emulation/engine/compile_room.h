// Compiling takes memory outside every heap: the engine's parse and compile zones, from some 30
// bytes a unit of source up to some 150 for source made of many small functions while a compile
// lasts, and up to some 150 a unit of a regular expression's pattern while it is parsed. Each
// compile (the library's own, the engine's from a script's string such as eval and Function, and
// a function's own at its first call) and each pattern's parse first needs that much room in the
// native memory budget; code it has no room for is not compiled, a pattern not parsed (a
// SyntaxError, "Regular expression too large"), and the running script ends as at the budget.
// Room past the memory reserve must also be free in the address space, or the running script
// ends as at a failed allocation: the engine ends the process when a zone cannot grow.
#pragma once

#include <v8.h>

namespace kova {

// Script::Compile once the budget has room for the code.
v8::MaybeLocal<v8::Script> compileWithRoom(v8::Local<v8::Context> context, v8::Local<v8::String> code,
                                           v8::ScriptOrigin* origin = nullptr);

// Makes the engine ask the budget before it compiles a script's string in a context made with
// guardDynamicCompiles, before it compiles any function lazily, and before it parses any pattern.
void installCompileRoom(v8::Isolate* isolate);
void guardDynamicCompiles(v8::Local<v8::Context> context);

}  // namespace kova
