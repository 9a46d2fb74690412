/*
 * Keeps the numbered options a host sets and forwards some of them to the parser, DOM and memory
 * budget code once they are stored. A call to set() takes the mutex, checks the size, writes the
 * atomic field and then calls the matching static setter; the getters read the atomics without the
 * lock. Tag names are held as 32-bit hashes, which the parser queries through a callback
 * registered by the constructor.
 */
#include "options/engine_options.h"

#include <cstring>

#include "dom/DOMOptions.h"
#include "dom/ParserOptions.h"
#include "platform/NativeMemoryBudget.h"

namespace kova {

namespace {

constexpr size_t kNameUnitsKept = 16;
constexpr const char* kPresetNames[] = {"iframe", "frameset", "frame", "object", "embed",
                                        "applet", "script", "meta", "body"};

bool isBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

template <typename T>
int store(std::atomic<T>& field, const void* value, int size) {
    // The size must match exactly: 4 bytes for an int32_t field, 8 for an int64_t one. On a
    // mismatch the field keeps its old value.
    if (size != static_cast<int>(sizeof(T)))
        return -7;
    T copy;
    std::memcpy(&copy, value, sizeof copy);
    field = copy;
    return 0;
}

// Hands a stored option on to the parser's seam.
int pushed(int result, void (*push)(int32_t), const std::atomic<int32_t>& field) {
    if (result == 0)
        push(field);
    return result;
}

}  // namespace

EngineOptions& EngineOptions::instance() {
    static EngineOptions options;
    return options;
}

EngineOptions::EngineOptions() {
    for (const char* name : kPresetNames) {
        std::u16string units(name, name + std::strlen(name));
        names_.insert(nameHash(units.data(), units.size()));
    }
    // The callback must not run during this registration, because instance() is still constructing
    // the object it would return.
    ParserOptions::setNameTest([](const char16_t* units, size_t length) {
        return instance().containsName(units, length);
    });
}

uint32_t EngineOptions::nameHash(const char16_t* units, size_t count) {
    // For "ab" this gives 97 after the first unit, then 97 ^ (3104 + 24 + 98) = 3323. An empty
    // name hashes to 0.
    uint32_t h = 0;
    for (size_t i = 0; i < count; ++i)
        h ^= (h << 5) + (h >> 2) + units[i];
    return h;
}

int EngineOptions::set(int option, const void* value, int size) {
    if (!value || size <= 0)  // a negative size is as bad as none
        return -7;
    std::lock_guard<std::mutex> lock(mutex_);
    switch (option) {
    case 1: return pushed(store(parseMode_, value, size), ParserOptions::setParseMode, parseMode_);
    case 2: addNames(static_cast<const char*>(value), static_cast<size_t>(static_cast<unsigned>(size))); return 0;
    case 3: {
        const int result = store(domOption_, value, size);
        if (result == 0)
            DOMOptions::setContentModelSwitch(domOption_);
        return result;
    }
    case 4: return pushed(store(startTagLimit_, value, size), ParserOptions::setStartTagLimit, startTagLimit_);
    case 5:
        return pushed(store(secondStartTagLimit_, value, size), ParserOptions::setIframeStartTagLimit,
                      secondStartTagLimit_);
    case 6: return store(unusedOption6_, value, size);
    case 7: return store(unusedOption7_, value, size);
    case 8: return store(idleIntervalMs_, value, size);
    case 9: return store(unusedOption9_, value, size);
    case 11: return store(unusedOption11_, value, size);
    case 12: {
        const int result = store(nativeMemoryBudget_, value, size);
        // A negative budget is passed on as 0, since the cast would turn it into a huge unsigned
        // limit.
        if (result == 0)
            NativeMemoryBudget::setLimit(nativeMemoryBudget_ > 0 ? static_cast<uint64_t>(nativeMemoryBudget_.load()) : 0);
        return result;
    }
    default: return 0;
    }
}

void EngineOptions::addNames(const char* list, size_t length) {
    const char* end = list + length;
    for (const char* position = list; position < end;) {
        const char* comma = static_cast<const char*>(std::memchr(position, ',', end - position));
        const char* nameEnd = comma ? comma : end;
        char16_t kept[kNameUnitsKept];
        size_t count = 0;
        // Blanks are skipped anywhere in a name and do not use up the 16 units, so " i frame " is
        // stored as "iframe".
        for (const char* c = position; c < nameEnd && count < kNameUnitsKept; ++c)
            if (!isBlank(*c))
                kept[count++] = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(*c)));
        names_.insert(nameHash(kept, count));
        position = nameEnd + 1;
    }
}

bool EngineOptions::containsName(const std::u16string& name) const {
    return containsName(name.data(), name.size());
}

bool EngineOptions::containsName(const char16_t* units, size_t length) const {
    // A list such as "a,,b" inserts hash 0 for its empty item; this test keeps an empty name from
    // matching it.
    if (!length)
        return false;
    return names_.count(nameHash(units, length)) != 0;
}

}  // namespace kova
