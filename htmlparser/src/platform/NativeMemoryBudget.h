// One budget of the native memory the library's pages drive outside the engine heap: pixel
// buffers, array buffers (the engine's own among them), string bodies, text builds, nodes,
// attribute records, style objects and the containers a page can grow. The count is of live
// memory, whatever page or thread holds it: a holder counts bytes from when it takes them until it
// gives them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace NativeMemoryBudget {

constexpr uint64_t kDefaultLimit = uint64_t(2) << 30;

// The most bytes that may count; 0 gives the default.
void setLimit(uint64_t bytes);
// The default from now on is at most bytes (kDefaultLimit at most), and so is the limit unless one
// was given.
void fitDefaultWithin(uint64_t bytes);
uint64_t limit();

// The bytes holders count.
uint64_t used();
// Whether the count is within the limit.
bool withinLimit();

// What the library does at the budget, on the thread that reached it. `reclaim` is asked before
// each take that would be refused and may free counted memory (garbage that still holds blocks);
// a take past the limit by itself is refused without it. `exhausted` is told when work cannot go
// on without memory the budget refused, or when a forced count passes the limit (the library ends
// the running script there). Either may be null.
struct Handlers {
    void (*reclaim)() = nullptr;
    void (*exhausted)() = nullptr;
};
void install(Handlers);

// Counts bytes; false, counting nothing, when that would pass the limit.
bool take(uint64_t bytes);
// The same without asking `reclaim` first: for an allocator that the engine calls, which collects
// its garbage and asks again itself.
bool takeWithoutReclaim(uint64_t bytes);
// Counts bytes even past the limit, telling `exhausted` when it passes it.
void force(uint64_t bytes);
// Counts bytes that the caller cannot go without (nodes, text): as `take`, and what that still
// refuses is counted all the same through `force`. True when the count stayed within the limit.
bool require(uint64_t bytes);
void giveBack(uint64_t bytes);
// Tells `exhausted`.
void reportExhausted();

// The bytes one holder counts, given back when it goes.
class Share {
public:
    Share() = default;
    ~Share() { giveBackAll(); }
    Share(Share&& other) noexcept : m_bytes(other.m_bytes) { other.m_bytes = 0; }
    Share& operator=(Share&& other) noexcept;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // `bytes` more; false, with nothing more counted, when the budget refuses them.
    bool grow(uint64_t bytes);
    // `bytes` more even past the limit (see force).
    void forceGrow(uint64_t bytes);
    // `bytes` more, asking reclaim before passing the limit (see require).
    void require(uint64_t bytes);
    // Up to `bytes` of what this share counts.
    void shrink(uint64_t bytes);
    void giveBackAll();
    uint64_t bytes() const { return m_bytes; }

private:
    uint64_t m_bytes = 0;
};

// The allocator of a standard container that a page can grow: its blocks count while they live,
// with `require` (a block is never refused; past the limit the running script ends).
template <typename T>
struct CountingAllocator {
    using value_type = T;

    CountingAllocator() = default;
    template <typename U>
    CountingAllocator(const CountingAllocator<U>&) {}

    T* allocate(size_t count) {
        T* block = static_cast<T*>(::operator new(count * sizeof(T)));
        require(count * sizeof(T));
        return block;
    }
    void deallocate(T* block, size_t count) noexcept {
        giveBack(count * sizeof(T));
        ::operator delete(block);
    }
    template <typename U>
    bool operator==(const CountingAllocator<U>&) const { return true; }
    template <typename U>
    bool operator!=(const CountingAllocator<U>&) const { return false; }
};

}  // namespace NativeMemoryBudget
