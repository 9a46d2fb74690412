#include "platform/BudgetCountedObject.h"

#include <cstdint>
#include <new>

#include "platform/NativeMemoryBudget.h"

namespace {

// Before each object: what it counts and in which run, keeping the object's alignment.
struct alignas(alignof(std::max_align_t)) Header {
    uint64_t bytes;
    uint32_t run;
};

}  // namespace

void* BudgetCountedObject::operator new(size_t bytes) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
    header->bytes = sizeof(Header) + bytes;
    header->run = 0;
    NativeMemoryBudget::require(header->bytes, header->run);
    return header + 1;
}

void BudgetCountedObject::operator delete(void* object) {
    if (!object)
        return;
    Header* header = static_cast<Header*>(object) - 1;
    NativeMemoryBudget::giveBack(header->bytes, header->run);
    ::operator delete(header);
}
