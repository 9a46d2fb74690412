#include "engine/counted_array_buffer_allocator.h"

#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

class CountedAllocator final : public v8::ArrayBuffer::Allocator {
public:
    CountedAllocator() : inner_(v8::ArrayBuffer::Allocator::NewDefaultAllocator()) {}

    void* Allocate(size_t length) override { return allocate(length, true); }
    void* AllocateUninitialized(size_t length) override { return allocate(length, false); }

    // The engine may free blocks on its own threads: the budget's count is atomic.
    void Free(void* data, size_t length) override {
        if (!data)
            return;
        NativeMemoryBudget::giveBack(length);
        inner_->Free(data, length);
    }

private:
    void* allocate(size_t length, bool zeroed) {
        // No collection here: the engine is inside its allocation; it collects and asks again.
        if (!NativeMemoryBudget::takeWithoutReclaim(length))
            return nullptr;
        void* block = zeroed ? inner_->Allocate(length) : inner_->AllocateUninitialized(length);
        if (!block)
            NativeMemoryBudget::giveBack(length);
        return block;
    }

    std::unique_ptr<v8::ArrayBuffer::Allocator> inner_;
};

}  // namespace

std::unique_ptr<v8::ArrayBuffer::Allocator> newCountedArrayBufferAllocator() {
    return std::make_unique<CountedAllocator>();
}

}  // namespace kova
