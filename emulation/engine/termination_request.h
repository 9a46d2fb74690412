// The termination requests noted for the emulation isolate. The engine raises a termination asked
// for while native code runs as that native call returns; native loops over script values ask
// terminationRequested at each step so that they end once one is asked for.
#pragma once

namespace v8 {
class Isolate;
}

namespace kova {

// Ends the running script of the emulation isolate: counts the request first (a run that sees
// the termination sees the count), then asks the engine to terminate. Every road that ends a
// script goes through it, so that a run whose count moved is known not to have ended in time;
// any thread.
void requestTermination(v8::Isolate* isolate);

// The requests made so far: time-outs, the host's, the heap limit's, the ActiveX limit's.
unsigned terminationRequestCount();

// Whether a termination was asked for that the engine has not raised yet: the native loop that
// asks should stop and return, and the engine then ends the script. Emulation thread.
bool terminationRequested(v8::Isolate* isolate);

// For the isolate this thread runs, if any: a termination requested and not raised yet, or one
// raised that is still ending the script (native work below a script a termination ended, such as
// the rest of a write that ran it); false on a thread that runs none. The question that long
// native work of the document side asks.
bool runningScriptTerminationRequested();

}  // namespace kova
