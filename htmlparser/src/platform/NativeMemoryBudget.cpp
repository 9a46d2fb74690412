#include "platform/NativeMemoryBudget.h"

#include <algorithm>
#include <atomic>

namespace NativeMemoryBudget {

namespace {

// The run's number and its count share one word, so that a count never lands in another run.
constexpr int kCountBits = 40;
constexpr uint64_t kCountMask = (uint64_t(1) << kCountBits) - 1;
constexpr uint32_t kRunMask = (uint32_t(1) << (64 - kCountBits)) - 1;

constexpr uint64_t stateOf(uint32_t run, uint64_t count) { return uint64_t(run) << kCountBits | count; }
constexpr uint32_t runOf(uint64_t state) { return static_cast<uint32_t>(state >> kCountBits); }
constexpr uint64_t countOf(uint64_t state) { return state & kCountMask; }

// Run 0 names no run: a holder that never counted.
std::atomic<uint64_t> state{stateOf(1, 0)};
std::atomic<uint64_t> limitBytes{kDefaultLimit};
std::atomic<void (*)()> reclaimHandler{nullptr};
std::atomic<void (*)()> exhaustedHandler{nullptr};
thread_local bool reclaiming = false;

bool tryCount(uint64_t bytes, uint32_t& run) {
    const uint64_t limit = limitBytes;
    uint64_t current = state;
    do {
        if (bytes > limit || countOf(current) > limit - bytes)
            return false;
    } while (!state.compare_exchange_weak(current, current + bytes));
    run = runOf(current);
    return true;
}

void giveBackCounted(uint64_t bytes, uint32_t run) {
    uint64_t current = state;
    do {
        if (runOf(current) != run || !bytes)
            return;
    } while (!state.compare_exchange_weak(current, current - std::min(bytes, countOf(current))));
}

// Small counts (string bodies, nodes, records) come from a block this thread took from the count,
// so that most of them touch no shared word. What the block still holds counts as taken; a thread
// keeps at most two blocks' worth and gives the block back when it ends.
constexpr uint64_t kSmallCount = 4 << 10;
constexpr uint64_t kReserveBlock = 64 << 10;

struct Reserve {
    uint32_t run = 0;
    uint64_t bytes = 0;

    ~Reserve() { giveBackAll(); }
    void giveBackAll() {
        giveBackCounted(bytes, run);
        bytes = 0;
    }
    // Forgets what an earlier run's block held: that run's count is gone.
    void joinRun(uint32_t current) {
        if (run != current) {
            run = current;
            bytes = 0;
        }
    }
    bool take(uint64_t wanted, uint32_t& takenRun) {
        joinRun(runOf(state.load(std::memory_order_relaxed)));
        if (bytes < wanted) {
            uint32_t blockRun = 0;
            if (!tryCount(kReserveBlock, blockRun))
                return false;
            joinRun(blockRun);
            bytes += kReserveBlock;
        }
        bytes -= wanted;
        takenRun = run;
        return true;
    }
    // Past the limit what is given goes back to the count at once, so that it comes back within.
    bool giveBack(uint64_t given, uint32_t givenRun) {
        const uint64_t current = state.load(std::memory_order_relaxed);
        if (givenRun != run || givenRun != runOf(current) || countOf(current) > limitBytes)
            return false;
        bytes += given;
        if (bytes > 2 * kReserveBlock) {
            giveBackCounted(bytes - kReserveBlock, run);
            bytes = kReserveBlock;
        }
        return true;
    }
};

thread_local Reserve reserve;

// A count from this thread's block when it is small, else from the count; before a refusal the
// block goes back, so that the refusal is made on the count of what holders hold.
bool tryCountAny(uint64_t bytes, uint32_t& run) {
    if ((bytes <= kSmallCount && reserve.take(bytes, run)) || tryCount(bytes, run))
        return true;
    if (!reserve.bytes)
        return false;
    reserve.giveBackAll();
    return tryCount(bytes, run);
}

// Asked before every refusal: what the script dropped since the last one may be garbage now.
void reclaim() {
    void (*handler)() = reclaimHandler;
    if (!handler || reclaiming)
        return;
    reclaiming = true;
    handler();
    reclaiming = false;
}

}  // namespace

void setLimit(uint64_t bytes) {
    reserve.giveBackAll();
    limitBytes = !bytes ? kDefaultLimit : std::min(bytes, kCountMask);
}

uint64_t limit() { return limitBytes; }

void startRun() {
    uint64_t current = state;
    uint64_t next;
    do {
        uint32_t run = (runOf(current) + 1) & kRunMask;
        next = stateOf(run ? run : 1, 0);
    } while (!state.compare_exchange_weak(current, next));
}

uint32_t currentRun() { return runOf(state); }

uint64_t used() {
    const uint64_t current = state;
    const uint64_t reserved = reserve.run == runOf(current) ? reserve.bytes : 0;
    return countOf(current) - std::min(reserved, countOf(current));
}

bool withinLimit() { return countOf(state) <= limitBytes; }

void install(Handlers handlers) {
    reclaimHandler = handlers.reclaim;
    exhaustedHandler = handlers.exhausted;
}

bool take(uint64_t bytes, uint32_t& run) {
    if (tryCountAny(bytes, run))
        return true;
    if (bytes > limitBytes)
        return false;
    reclaim();
    return tryCountAny(bytes, run);
}

bool takeWithoutReclaim(uint64_t bytes, uint32_t& run) { return tryCountAny(bytes, run); }

bool require(uint64_t bytes, uint32_t& run) {
    if (take(bytes, run))
        return true;
    force(bytes, run);
    return false;
}

void force(uint64_t bytes, uint32_t& run) {
    uint64_t current = state;
    uint64_t next;
    do {
        next = stateOf(runOf(current), std::min(countOf(current) + std::min(bytes, kCountMask), kCountMask));
    } while (!state.compare_exchange_weak(current, next));
    run = runOf(current);
    if (countOf(next) > limitBytes)
        reportExhausted();
}

void giveBack(uint64_t bytes, uint32_t run) {
    if (bytes <= kSmallCount && reserve.giveBack(bytes, run))
        return;
    giveBackCounted(bytes, run);
}

void reportExhausted() {
    if (void (*handler)() = exhaustedHandler)
        handler();
}

Share& Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        giveBackAll();
        m_bytes = other.m_bytes;
        m_run = other.m_run;
        other.m_bytes = 0;
    }
    return *this;
}

void Share::joinRun(uint32_t run) {
    if (run != m_run) {
        m_bytes = 0;
        m_run = run;
    }
}

bool Share::grow(uint64_t bytes) {
    uint32_t run = 0;
    if (!take(bytes, run))
        return false;
    joinRun(run);
    m_bytes += bytes;
    return true;
}

void Share::forceGrow(uint64_t bytes) {
    uint32_t run = 0;
    force(bytes, run);
    joinRun(run);
    m_bytes += bytes;
}

void Share::require(uint64_t bytes) {
    uint32_t run = 0;
    NativeMemoryBudget::require(bytes, run);
    joinRun(run);
    m_bytes += bytes;
}

void Share::shrink(uint64_t bytes) {
    const uint64_t given = std::min(bytes, m_bytes);
    m_bytes -= given;
    giveBack(given, m_run);
}

void Share::giveBackAll() { shrink(m_bytes); }

uint64_t Share::bytes() const { return m_run == currentRun() ? m_bytes : 0; }

}  // namespace NativeMemoryBudget
