#include "platform/NativeMemoryBudget.h"

#include <algorithm>
#include <atomic>

namespace NativeMemoryBudget {

namespace {

std::atomic<uint64_t> counted{0};
std::atomic<uint64_t> limitBytes{kDefaultLimit};
std::atomic<uint64_t> defaultBytes{kDefaultLimit};
std::atomic<bool> limitGiven{false};
std::atomic<void (*)()> reclaimHandler{nullptr};
std::atomic<void (*)()> exhaustedHandler{nullptr};
thread_local bool reclaiming = false;

bool tryCount(uint64_t bytes) {
    const uint64_t limit = limitBytes;
    uint64_t current = counted;
    do {
        if (bytes > limit || current > limit - bytes)
            return false;
    } while (!counted.compare_exchange_weak(current, current + bytes));
    return true;
}

void giveBackCounted(uint64_t bytes) {
    uint64_t current = counted;
    while (bytes && !counted.compare_exchange_weak(current, current - std::min(bytes, current))) {
    }
}

// Small counts (string bodies, nodes, records) come from a block this thread took from the count,
// so that most of them touch no shared word. What the block still holds counts as taken; a thread
// keeps at most two blocks' worth and gives the block back when it ends.
constexpr uint64_t kSmallCount = 4 << 10;
constexpr uint64_t kReserveBlock = 64 << 10;

struct Reserve {
    uint64_t bytes = 0;

    ~Reserve() { giveBackAll(); }
    void giveBackAll() {
        giveBackCounted(bytes);
        bytes = 0;
    }
    bool take(uint64_t wanted) {
        if (bytes < wanted) {
            if (!tryCount(kReserveBlock))
                return false;
            bytes += kReserveBlock;
        }
        bytes -= wanted;
        return true;
    }
    // Past the limit what is given goes back to the count at once, so that it comes back within.
    bool giveBack(uint64_t given) {
        if (counted.load(std::memory_order_relaxed) > limitBytes)
            return false;
        bytes += given;
        if (bytes > 2 * kReserveBlock) {
            giveBackCounted(bytes - kReserveBlock);
            bytes = kReserveBlock;
        }
        return true;
    }
};

thread_local Reserve reserve;

// A count from this thread's block when it is small, else from the count; before a refusal the
// block goes back, so that the refusal is made on the count of what holders hold.
bool tryCountAny(uint64_t bytes) {
    if ((bytes <= kSmallCount && reserve.take(bytes)) || tryCount(bytes))
        return true;
    if (!reserve.bytes)
        return false;
    reserve.giveBackAll();
    return tryCount(bytes);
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
    limitGiven = bytes != 0;
    limitBytes = bytes ? bytes : defaultBytes.load();
}

void fitDefaultWithin(uint64_t bytes) {
    defaultBytes = std::min(kDefaultLimit, bytes);
    if (!limitGiven) {
        reserve.giveBackAll();
        limitBytes = defaultBytes.load();
    }
}

uint64_t limit() { return limitBytes; }

uint64_t used() {
    const uint64_t current = counted;
    return current - std::min(reserve.bytes, current);
}

bool withinLimit() { return counted <= limitBytes; }

void install(Handlers handlers) {
    reclaimHandler = handlers.reclaim;
    exhaustedHandler = handlers.exhausted;
}

bool take(uint64_t bytes) {
    if (tryCountAny(bytes))
        return true;
    if (bytes > limitBytes)
        return false;
    reclaim();
    return tryCountAny(bytes);
}

bool takeWithoutReclaim(uint64_t bytes) { return tryCountAny(bytes); }

bool require(uint64_t bytes) {
    if (take(bytes))
        return true;
    force(bytes);
    return false;
}

void force(uint64_t bytes) {
    if (counted.fetch_add(bytes) + bytes > limitBytes)
        reportExhausted();
}

void giveBack(uint64_t bytes) {
    if (bytes <= kSmallCount && reserve.giveBack(bytes))
        return;
    giveBackCounted(bytes);
}

void reportExhausted() {
    if (void (*handler)() = exhaustedHandler)
        handler();
}

Share& Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        giveBackAll();
        m_bytes = other.m_bytes;
        other.m_bytes = 0;
    }
    return *this;
}

bool Share::grow(uint64_t bytes) {
    if (!take(bytes))
        return false;
    m_bytes += bytes;
    return true;
}

void Share::forceGrow(uint64_t bytes) {
    force(bytes);
    m_bytes += bytes;
}

void Share::require(uint64_t bytes) {
    NativeMemoryBudget::require(bytes);
    m_bytes += bytes;
}

void Share::shrink(uint64_t bytes) {
    const uint64_t given = std::min(bytes, m_bytes);
    m_bytes -= given;
    giveBack(given);
}

void Share::giveBackAll() { shrink(m_bytes); }

}  // namespace NativeMemoryBudget
