// The parser options the tokenizer reads: option 1 (parse mode), 2 (the name set, through the
// option store's own test), 4 and 5 (start-tag limits). The engine's option store pushes them
// here when the host sets them; each is read at its use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ParserOptions {

int32_t parseMode();
void setParseMode(int32_t);
int32_t startTagLimit();
void setStartTagLimit(int32_t);
int32_t iframeStartTagLimit();
void setIframeStartTagLimit(int32_t);

// Whether a name is in the set of option 2; false for an empty name or with no test registered.
using NameTest = bool (*)(const char16_t* units, size_t length);
void setNameTest(NameTest);
bool containsName(const char16_t* units, size_t length);

}  // namespace ParserOptions
