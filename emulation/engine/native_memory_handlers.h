// Points the native memory budget at the emulation isolate: before a refusal the isolate collects
// its garbage (dead wrappers still hold counted blocks), and at the budget the running script ends
// as at the heap limit. Off the emulation thread neither does anything; nor does the collection
// where the engine forbids one (CollectionForbidden) or once the running script is ending.
#pragma once

namespace kova {

void installNativeMemoryHandlers();

}  // namespace kova
