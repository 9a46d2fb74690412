// A bound against a hang of the emulation thread in page code: while a call runs, another thread
// waits out a generous limit and then terminates the running script, again every second, until the
// call returns. A test asserts the guard was not needed.
#pragma once

#include <chrono>
#include <functional>

namespace lumotest {

// Runs call under the guard; true when the guard had to terminate a script for it to return.
bool neededTermination(void (*terminate)(), const std::function<void()>& call,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

}  // namespace lumotest
