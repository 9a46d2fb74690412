// The engine's platform: the default one, but for the engine's own retries of a failed allocation
// (its zones, its heap's pages, its other blocks), which first do what a failed operator new of the
// engine does: give back the memory reserve and end the running script.
#pragma once

#include <v8-platform.h>

#include <memory>

namespace kova {

// Forwards every call to `inner`, which outlives it.
std::unique_ptr<v8::Platform> newPressurePlatform(v8::Platform* inner);

}  // namespace kova
