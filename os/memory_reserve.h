// Address space held back for the engine. The engine's own allocations (it is built without
// exceptions) end the process when they fail; a library allocation that fails inside a script gives
// this reserve back, so that the engine can end that script and run the page's next ones within
// what it frees. The reserve is taken again as each request to the emulation thread starts, where
// as much again is free.
#pragma once

#include <cstddef>

namespace OS {

namespace MemoryReserve {

constexpr size_t kBytes = size_t{128} << 20;

// Takes the reserve unless it is held or less than twice its size is free; any thread.
void hold();
// Gives the reserve back; true when it was held. Safe anywhere, inside a collection too.
bool release() noexcept;
bool held();

}  // namespace MemoryReserve

}  // namespace OS
