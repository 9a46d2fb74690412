// The process-wide parser option store behind SetParserOption.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace kova {

class EngineOptions {
public:
    static EngineOptions& instance();

    // The SetParserOption contract: -7 for a null value, size 0 or a size that does not fit.
    int set(int option, const void* value, int size);

    // Option 2: true when the hash of every unit of name is in the tag-name set.
    bool containsName(const std::u16string& name) const;
    bool containsName(const char16_t* units, size_t length) const;
    void addNames(const char* list, size_t length);

    int32_t parseMode() const { return parseMode_; }
    uint8_t domOption() const { return domOption_; }
    int32_t startTagLimit() const { return startTagLimit_; }
    int32_t secondStartTagLimit() const { return secondStartTagLimit_; }
    int32_t idleIntervalMs() const { return idleIntervalMs_; }
    // Option 12: the native memory budget of a page run in bytes; 0 or below gives the default.
    int64_t nativeMemoryBudget() const { return nativeMemoryBudget_; }

    static uint32_t nameHash(const char16_t* units, size_t count);

private:
    using NameSet = std::set<uint32_t>;
    EngineOptions();

    std::mutex mutex_;
    std::atomic<int32_t> parseMode_{0};
    std::atomic<uint8_t> domOption_{0};
    std::atomic<int32_t> startTagLimit_{500};
    std::atomic<int32_t> secondStartTagLimit_{500};
    std::atomic<int32_t> unusedOption6_{0};
    std::atomic<int32_t> unusedOption7_{0};
    std::atomic<int32_t> idleIntervalMs_{0};
    std::atomic<int64_t> unusedOption9_{0};
    std::atomic<int64_t> unusedOption11_{0};
    std::atomic<int64_t> nativeMemoryBudget_{0};
    // Grows in place under the mutex; the parsers read it without a lock. Every export passes the
    // export guard, which lets no parse run while SetParserOption adds names.
    NameSet names_;
};

}  // namespace kova
