// A value stored in an SQLite column, read back as the variant its declared column type names.
#pragma once

#include <cstdint>
#include <string>

#include "ado/variant.h"

struct StoredValue {
    enum Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // UTF-8 text or the blob's bytes
};

// The variant type of a declared column type (its first word, any case), or VT_EMPTY when the
// declaration names none and each value keeps the type of what is stored.
VARTYPE columnVariantType(const std::string& declaredType);

// The stored value as the wanted type; a value that does not convert without loss keeps the
// type of what is stored (integer VT_I4 or VT_I8, real VT_R8, text VT_BSTR, blob a byte array).
Variant decodeColumnValue(VARTYPE wanted, const StoredValue& stored);

// "[-+]digits[.digits]", at most 28 decimals and below 2^96.
bool parseDecimalText(const std::string& text, DECIMAL& value);
// "YYYY-MM-DD", optionally followed by " HH:MM" or " HH:MM:SS" (or "T" in place of the blank).
bool parseDateText(const std::string& text, DATE& date);
