// The named character references: a perfect-hash look-up built from entities.tsv.
#pragma once

#include <cstddef>
#include <cstdint>

struct HTMLEntity {
    const char* name;
    uint32_t codePoint;
};

// The entry of exactly this name (case matters, |name| NUL-terminated at |length|), or null.
const HTMLEntity* findHTMLEntity(const char* name, size_t length);
extern const unsigned htmlEntityCount;
