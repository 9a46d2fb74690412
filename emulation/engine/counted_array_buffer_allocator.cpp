#include "engine/counted_array_buffer_allocator.h"

#include <cstdint>

#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

// Each block starts with the run it counts in, in a header that keeps the data's alignment.
constexpr size_t kHeaderBytes = 16;

class CountedAllocator final : public v8::ArrayBuffer::Allocator {
public:
    CountedAllocator() : inner_(v8::ArrayBuffer::Allocator::NewDefaultAllocator()) {}

    void* Allocate(size_t length) override { return allocate(length, true); }
    void* AllocateUninitialized(size_t length) override { return allocate(length, false); }

    // The engine may free blocks on its own threads: the budget's count is atomic.
    void Free(void* data, size_t length) override {
        if (!data)
            return;
        char* block = static_cast<char*>(data) - kHeaderBytes;
        NativeMemoryBudget::giveBack(length + kHeaderBytes, *reinterpret_cast<uint32_t*>(block));
        inner_->Free(block, length + kHeaderBytes);
    }

private:
    void* allocate(size_t length, bool zeroed) {
        if (length > SIZE_MAX - kHeaderBytes)
            return nullptr;
        const size_t bytes = length + kHeaderBytes;
        uint32_t run = 0;
        // No collection here: the engine is inside its allocation; it collects and asks again.
        if (!NativeMemoryBudget::takeWithoutReclaim(bytes, run))
            return nullptr;
        char* block = static_cast<char*>(zeroed ? inner_->Allocate(bytes) : inner_->AllocateUninitialized(bytes));
        if (!block) {
            NativeMemoryBudget::giveBack(bytes, run);
            return nullptr;
        }
        *reinterpret_cast<uint32_t*>(block) = run;
        return block + kHeaderBytes;
    }

    std::unique_ptr<v8::ArrayBuffer::Allocator> inner_;
};

}  // namespace

std::unique_ptr<v8::ArrayBuffer::Allocator> newCountedArrayBufferAllocator() {
    return std::make_unique<CountedAllocator>();
}

}  // namespace kova
