// One budget of the native memory a page run drives outside the engine heap: pixel buffers, array
// buffers (the engine's own among them), string bodies, text builds, nodes, attribute records and
// style objects. The count is of live memory: a holder counts bytes from when it takes them until
// it gives them back. Each run starts from nothing; what was taken in an earlier run no longer
// counts, and giving it back later leaves the new run's count alone.
#pragma once

#include <cstdint>

namespace NativeMemoryBudget {

constexpr uint64_t kDefaultLimit = uint64_t(2) << 30;

// The most bytes a run may count; 0 gives the default.
void setLimit(uint64_t bytes);
uint64_t limit();

// Starts a run: nothing is counted in it yet.
void startRun();
// The current run's number and the bytes counted in it.
uint32_t currentRun();
uint64_t used();
// Whether the count is within the limit.
bool withinLimit();

// What the library does at the budget, on the thread that reached it. `reclaim` is asked before
// each take that would be refused and may free counted memory (garbage that still holds blocks);
// a take past the limit by itself is refused without it. `exhausted` is told when work cannot go
// on without memory
// the budget refused, or when a forced count passes the limit (the library ends the running
// script there). Either may be null.
struct Handlers {
    void (*reclaim)() = nullptr;
    void (*exhausted)() = nullptr;
};
void install(Handlers);

// Counts bytes in the current run, noting the run; false, counting nothing, when that would pass
// the limit.
bool take(uint64_t bytes, uint32_t& run);
// The same without asking `reclaim` first: for an allocator that the engine calls, which collects
// its garbage and asks again itself.
bool takeWithoutReclaim(uint64_t bytes, uint32_t& run);
// Counts bytes in the current run even past the limit, telling `exhausted` when it passes it.
void force(uint64_t bytes, uint32_t& run);
// Counts bytes that the caller cannot go without (nodes, text): as `take`, and what that still
// refuses is counted all the same through `force`. True when the count stayed within the limit.
bool require(uint64_t bytes, uint32_t& run);
// Gives back bytes counted in `run`: nothing when that run is over.
void giveBack(uint64_t bytes, uint32_t run);
// Tells `exhausted`.
void reportExhausted();

// The bytes one holder counts, given back when it goes.
class Share {
public:
    Share() = default;
    ~Share() { giveBackAll(); }
    Share(Share&& other) noexcept : m_bytes(other.m_bytes), m_run(other.m_run) { other.m_bytes = 0; }
    Share& operator=(Share&& other) noexcept;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // `bytes` more; false, with nothing more counted, when the budget refuses them.
    bool grow(uint64_t bytes);
    // `bytes` more even past the limit (see force).
    void forceGrow(uint64_t bytes);
    // `bytes` more, asking reclaim before passing the limit (see require).
    void require(uint64_t bytes);
    // Up to `bytes` of what this share counts in the current run.
    void shrink(uint64_t bytes);
    void giveBackAll();
    // What this share counts in the current run.
    uint64_t bytes() const;

private:
    void joinRun(uint32_t run);

    uint64_t m_bytes = 0;
    uint32_t m_run = 0;
};

}  // namespace NativeMemoryBudget
