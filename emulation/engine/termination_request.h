// A termination asked for while native code runs takes effect only where the engine next checks
// for interrupts, which a script loop around a long native call may not reach for a long time.
// The requests are noted here so that a native call can hand one on when it returns.
#pragma once

namespace v8 {
class Isolate;
}

namespace kova {

// Called right after the emulation isolate was asked to terminate; any thread.
void noteTerminationRequest();

// The requests noted so far: time-outs, the host's, the heap limit's.
unsigned terminationRequestCount();

// When a termination was asked for since the last raise, enters script once so that the engine
// raises it now: the native call then returns into a terminating script. Emulation thread, inside
// a context.
void raiseRequestedTermination(v8::Isolate* isolate);

}  // namespace kova
