// The engine's array buffer allocator behind the native memory budget: the blocks of the engine's
// own buffers (SharedArrayBuffer among them) count while they live. At the budget a block is
// refused, and the engine collects its garbage and asks again before it throws its RangeError.
#pragma once

#include <v8.h>

#include <memory>

namespace kova {

std::unique_ptr<v8::ArrayBuffer::Allocator> newCountedArrayBufferAllocator();

}  // namespace kova
