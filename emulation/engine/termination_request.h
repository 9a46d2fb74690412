// The termination requests noted for the emulation isolate. The engine raises a termination asked
// for while native code runs as that native call returns; native loops over script values ask
// terminationRequested at each step so that they end once one is asked for.
#pragma once

namespace v8 {
class Isolate;
}

namespace kova {

// Called right after the emulation isolate was asked to terminate; any thread.
void noteTerminationRequest();

// The requests noted so far: time-outs, the host's, the heap limit's.
unsigned terminationRequestCount();

// Whether a termination was asked for that the engine has not raised yet: the native loop that
// asks should stop and return, and the engine then ends the script. Emulation thread.
bool terminationRequested(v8::Isolate* isolate);

// terminationRequested for the isolate this thread runs, if any: false on a thread that runs none.
// The question that long native work of the document side asks.
bool runningScriptTerminationRequested();

}  // namespace kova
