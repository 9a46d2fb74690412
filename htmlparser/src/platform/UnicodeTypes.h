// Code-unit types of all document-side text.
#pragma once

#include <cstdint>

typedef char16_t Utf16Unit;
typedef char16_t UChar;
typedef int32_t UChar32;
