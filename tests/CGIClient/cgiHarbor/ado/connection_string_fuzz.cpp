/*
 * Fuzz target that hands the raw input to both parsers and traps when a successful parse yields an
 * empty key or an empty field name.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "ado/connection_string.h"
#include "ado/sort_criteria.h"

// Connection strings and sort criteria: both parsers read the input as UTF-16 text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    // An odd last byte is dropped: 5 bytes make 2 units, and 4 bytes are copied.
    std::memcpy(text.data(), data, text.size() * 2);
    std::map<std::u16string, std::u16string> pairs;
    if (parseConnectionString(text, pairs))
        for (const auto& [key, value] : pairs)
            if (key.empty())
                __builtin_trap();
    std::vector<SortKey> keys;
    if (parseSortCriteria(text, keys))
        for (const SortKey& key : keys)
            if (key.field.empty())
                __builtin_trap();
    return 0;
}
