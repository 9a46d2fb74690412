// The engine's own operator new. The engine is built without exceptions: a std::bad_alloc of the
// usual operator new would unwind through its frames, which run no cleanups (its scopes and locks
// stay as they were), and a catch above them leaves the engine broken. Its archive's references to
// the throwing operator new and new[] are renamed at configure time (cmake/LumoEngine.cmake) to the
// two functions here, which never throw: a failed allocation tells the pressure handler once and
// tries again; past that the process ends with a line on standard error, as the engine assumes.
#pragma once

#include <cstddef>

extern "C" {
void* lumo_engine_new(std::size_t bytes);
void* lumo_engine_new_array(std::size_t bytes);
// What a failed engine allocation tells before it tries again (null: nothing); any thread, inside
// a collection too, so the handler makes no engine call that is not safe there.
void lumo_set_engine_memory_pressure_handler(void (*handler)());
}
