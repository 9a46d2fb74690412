/*
 * Feeds arbitrary bytes to the decoding of stored column values and to the decimal and date
 * parsers. The first byte picks the declared type and the kind of value; the rest is the value
 * itself, as bytes and, from eight bytes on, also as a number. The conversions only have to
 * survive, while what the parsers accept is checked as well.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ado/column_value.h"
#include "ado/field_conversion.h"
#include "ado/ole_date.h"

// Stored column values as any declared type, and the text forms read back from them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static constexpr const char* kDeclared[] = {"BIT", "TINYINT", "SMALLINT", "INT", "UINT", "BIGINT",
                                                "SINGLE", "DOUBLE", "DECIMAL", "DATETIME", "TEXT", "BLOB", ""};
    VARTYPE wanted = columnVariantType(kDeclared[data[0] % (sizeof kDeclared / sizeof kDeclared[0])]);
    StoredValue stored;
    // Both choices come from the same byte: 0x25 is 37, which picks entry 11, BLOB, and kind 2.
    stored.kind = static_cast<StoredValue::Kind>((data[0] >> 4) % 5);
    stored.bytes = bytes;
    if (bytes.size() >= 8) {
        std::memcpy(&stored.integer, bytes.data(), 8);
        std::memcpy(&stored.real, bytes.data(), 8);
    }
    Variant value = decodeColumnValue(wanted, stored);
    std::u16string text;
    FieldAsString(value, text, u"");
    FieldAsLong(value, 0);
    FieldAsDWord(value, 0);

    DECIMAL decimal;
    // An accepted decimal must have at most 28 decimal places and no sign bits besides the
    // negative one.
    if (parseDecimalText(bytes, decimal) && (decimal.scale > 28 || (decimal.sign & ~DECIMAL_NEG)))
        __builtin_trap();
    DATE date;
    SYSTEMTIME time;
    // An accepted date must also split into calendar parts, so parser and calendar have to agree
    // on the range.
    if (parseDateText(bytes, date) && !VariantTimeToSystemTime(date, time))
        __builtin_trap();
    return 0;
}
