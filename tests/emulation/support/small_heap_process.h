// A run in a fresh process whose engine heap is small enough for a script to exhaust it.
#pragma once

#include <functional>

#include "emulation/support/recorder.h"

namespace lumotest {

// Runs body in a fresh process with the engine's old space capped at 24 MiB, the library started
// and a recorder listening; expects body to answer true. The cap lasts for that process only.
void expectInSmallHeapProcess(const std::function<bool(Recorder&)>& body);

}  // namespace lumotest
