/*
 * Charges each object's heap memory to the native memory budget and returns the charge on
 * deletion. The size is kept in a header just before the object.
 */
#include "platform/BudgetCountedObject.h"

#include <cstdint>
#include <new>

#include "platform/NativeMemoryBudget.h"

namespace {

// Before each object: what it counts, keeping the object's alignment.
struct alignas(alignof(std::max_align_t)) Header {
    uint64_t bytes;
};

}  // namespace

void* BudgetCountedObject::operator new(size_t bytes) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
    // The header's own bytes are charged too.
    header->bytes = sizeof(Header) + bytes;
    NativeMemoryBudget::require(header->bytes);
    return header + 1;
}

void BudgetCountedObject::operator delete(void* object) {
    if (!object)
        return;
    Header* header = static_cast<Header*>(object) - 1;
    // Reads the size before the block holding it is freed.
    NativeMemoryBudget::giveBack(header->bytes);
    ::operator delete(header);
}
