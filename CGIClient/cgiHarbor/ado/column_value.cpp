/*
 * Gives values read from SQLite, where a column can hold mixed types, the variant type that the
 * column's declaration names. columnVariantType turns the declaration into a VARTYPE;
 * decodeColumnValue takes that type with a stored value, tries converted, and falls back to
 * asStored, so a value that does not fit still arrives in its own type. The converters signal a
 * misfit by returning false and leave the output alone. Decimals and dates kept as text go through
 * parsers that must match the whole string.
 */
#include "ado/column_value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ado/ole_date.h"
#include "os/utf8_conversion.h"

namespace {

struct DeclaredType {
    const char* name;
    VARTYPE vt;
};

// Names are compared with an upper-cased word, so entries must be in upper case. REAL gives double
// precision, while SINGLE and FLOAT4 give single.
constexpr DeclaredType kDeclaredTypes[] = {
    {"BIT", VT_BOOL},        {"BOOL", VT_BOOL},         {"BOOLEAN", VT_BOOL},
    {"TINYINT", VT_UI1},     {"BYTE", VT_UI1},          {"SMALLINT", VT_I2},
    {"INT", VT_I4},          {"INTEGER", VT_I4},        {"UINT", VT_UI4},
    {"BIGINT", VT_I8},       {"SINGLE", VT_R4},         {"FLOAT4", VT_R4},
    {"REAL", VT_R8},         {"FLOAT", VT_R8},          {"DOUBLE", VT_R8},
    {"DECIMAL", VT_DECIMAL}, {"NUMERIC", VT_DECIMAL},   {"DATE", VT_DATE},
    {"DATETIME", VT_DATE},   {"TEXT", VT_BSTR},         {"CHAR", VT_BSTR},
    {"NCHAR", VT_BSTR},      {"VARCHAR", VT_BSTR},      {"NVARCHAR", VT_BSTR},
    {"GUID", VT_BSTR},       {"UNIQUEIDENTIFIER", VT_BSTR}, {"BLOB", VT_ARRAY | VT_UI1},
    {"VARBINARY", VT_ARRAY | VT_UI1},
};

constexpr unsigned __int128 kDecimalLimit = static_cast<unsigned __int128>(1) << 96;
constexpr int kMaxScale = 28;

std::string firstWord(const std::string& text) {
    std::string word;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // Stops at the first other character, so " nvarchar(50)" gives NVARCHAR. The casts matter
    // because isalnum and toupper are undefined for negative char values.
    for (; i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'); ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return word;
}

Variant asStored(const StoredValue& stored) {
    switch (stored.kind) {
    case StoredValue::Null:
        return Variant::null();
    case StoredValue::Integer:
        // The width follows the value, not the column: 5 becomes VT_I4 and 3000000000 becomes
        // VT_I8.
        if (stored.integer >= std::numeric_limits<int32_t>::min() && stored.integer <= std::numeric_limits<int32_t>::max())
            return Variant::of<int32_t>(VT_I4, static_cast<int32_t>(stored.integer));
        return Variant::of<int64_t>(VT_I8, stored.integer);
    case StoredValue::Real:
        return Variant::of<double>(VT_R8, stored.real);
    case StoredValue::Text:
        return Variant::bstr(OS::wideFromUtf8(stored.bytes));
    case StoredValue::Blob:
        break;
    }
    return Variant::bytes(std::vector<uint8_t>(stored.bytes.begin(), stored.bytes.end()));
}

// The stored value as a whole number, when it is one.
bool wholeNumber(const StoredValue& stored, int64_t& value) {
    if (stored.kind == StoredValue::Integer) {
        value = stored.integer;
        return true;
    }
    // The bound lies just below 2^63, about 9.22e18, so the cast cannot overflow. NaN fails the
    // trunc comparison and infinity the bound; 3.0 passes and 3.5 does not.
    if (stored.kind == StoredValue::Real && std::trunc(stored.real) == stored.real && std::fabs(stored.real) < 9.2e18) {
        value = static_cast<int64_t>(stored.real);
        return true;
    }
    return false;
}

template <class T>
bool integerAs(VARTYPE vt, const StoredValue& stored, Variant& out) {
    int64_t value;
    // The upper limit is compared as unsigned so that one test serves signed and unsigned types.
    // For uint8_t, 255 fits, while 256 and -1 are refused.
    if (!wholeNumber(stored, value) || value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (value > 0 && static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return false;
    out = Variant::of<T>(vt, static_cast<T>(value));
    return true;
}

bool booleanOf(const StoredValue& stored, Variant& out) {
    int64_t value;
    if (wholeNumber(stored, value)) {
        out = Variant::boolean(value != 0);
        return true;
    }
    if (stored.kind != StoredValue::Text)
        return false;
    // firstWord upper-cases, so true is taken in any case; other words such as yes are refused and
    // stay text.
    std::string word = firstWord(stored.bytes);
    if (word != "TRUE" && word != "FALSE")
        return false;
    out = Variant::boolean(word == "TRUE");
    return true;
}

bool decimalOf(const StoredValue& stored, Variant& out) {
    std::string text;
    if (stored.kind == StoredValue::Integer) {
        text = std::to_string(stored.integer);
    } else if (stored.kind == StoredValue::Real) {
        char buffer[40];
        // Fifteen digits turn 0.1 into "0.1" instead of its longer binary value. Very large or
        // small reals print with an exponent, such as 1e+20, which the parser refuses, so they
        // stay VT_R8.
        std::snprintf(buffer, sizeof buffer, "%.15g", stored.real);
        text = buffer;
    } else if (stored.kind == StoredValue::Text) {
        text = stored.bytes;
    }
    DECIMAL value;
    if (!parseDecimalText(text, value))
        return false;
    out = Variant::decimal(value);
    return true;
}

bool dateOf(const StoredValue& stored, Variant& out) {
    DATE date;
    SYSTEMTIME check;
    if (stored.kind == StoredValue::Text) {
        if (!parseDateText(stored.bytes, date))
            return false;
    } else if (stored.kind == StoredValue::Real || stored.kind == StoredValue::Integer) {
        date = stored.kind == StoredValue::Real ? stored.real : static_cast<double>(stored.integer);
        // A number is read as an OLE date, days since 30 December 1899, so 2.5 is noon on 1
        // January 1900. The parts are discarded; the call only tests that the number converts.
        if (!VariantTimeToSystemTime(date, check))
            return false;
    } else {
        return false;
    }
    out = Variant::of<DATE>(VT_DATE, date);
    return true;
}

bool converted(VARTYPE wanted, const StoredValue& stored, Variant& out) {
    switch (wanted) {
    case VT_BOOL:
        return booleanOf(stored, out);
    case VT_UI1:
        return integerAs<uint8_t>(VT_UI1, stored, out);
    case VT_I2:
        return integerAs<int16_t>(VT_I2, stored, out);
    case VT_I4:
        return integerAs<int32_t>(VT_I4, stored, out);
    case VT_UI4:
        return integerAs<uint32_t>(VT_UI4, stored, out);
    case VT_I8:
        return integerAs<int64_t>(VT_I8, stored, out);
    case VT_R4:
        if (stored.kind != StoredValue::Real && stored.kind != StoredValue::Integer)
            return false;
        {
            double value = stored.kind == StoredValue::Real ? stored.real : static_cast<double>(stored.integer);
            // 0.5 survives the round trip and becomes VT_R4; 0.1 does not and stays VT_R8.
            if (static_cast<double>(static_cast<float>(value)) != value)
                return false;  // single precision would lose it
            out = Variant::of<float>(VT_R4, static_cast<float>(value));
        }
        return true;
    case VT_R8:
        if (stored.kind == StoredValue::Integer) {
            out = Variant::of<double>(VT_R8, static_cast<double>(stored.integer));
            return true;
        }
        return false;
    case VT_DECIMAL:
        return decimalOf(stored, out);
    case VT_DATE:
        return dateOf(stored, out);
    // Text, byte array and undeclared columns end here, so an integer in a VARCHAR column stays an
    // integer.
    default:
        return false;
    }
}

bool digitsAt(const std::string& text, size_t at, size_t count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

VARTYPE columnVariantType(const std::string& declaredType) {
    std::string word = firstWord(declaredType);
    for (const DeclaredType& entry : kDeclaredTypes)
        if (word == entry.name)
            return entry.vt;
    return VT_EMPTY;
}

Variant decodeColumnValue(VARTYPE wanted, const StoredValue& stored) {
    Variant out;
    if (stored.kind != StoredValue::Null && converted(wanted, stored, out))
        return out;
    return asStored(stored);
}

bool parseDecimalText(const std::string& text, DECIMAL& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    unsigned __int128 magnitude = 0;
    int scale = 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        digits = true;
        // magnitude is below 2^96 before each step, so times ten plus a digit fits easily in 128
        // bits and the limit test sees the true value.
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude >= kDecimalLimit)
            return false;
        if (point && ++scale > kMaxScale)
            return false;
    }
    if (!digits)
        return false;
    // "-12.50" ends as magnitude 1250, scale 2 and the negative sign, so trailing zeros count
    // towards the scale.
    value.scale = static_cast<uint8_t>(scale);
    value.sign = negative ? DECIMAL_NEG : 0;
    value.Hi32 = static_cast<uint32_t>(magnitude >> 64);
    value.Lo64 = static_cast<uint64_t>(magnitude);
    return true;
}

bool parseDateText(const std::string& text, DATE& date) {
    SYSTEMTIME time;
    // The length test must come first, as it makes positions 4 and 7 readable.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4, time.wYear) ||
        !digitsAt(text, 5, 2, time.wMonth) || !digitsAt(text, 8, 2, time.wDay))
        return false;
    if (text.size() > 10) {
        bool separator = text[10] == ' ' || text[10] == 'T';
        if (!separator || text.size() < 16 || text[13] != ':' || !digitsAt(text, 11, 2, time.wHour) ||
            !digitsAt(text, 14, 2, time.wMinute))
            return false;
        // With a time, 16 characters end at the minutes and 19 at the seconds; other lengths, such
        // as those with fractions, are refused.
        if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !digitsAt(text, 17, 2, time.wSecond)))
            return false;
    }
    // Only digits and layout have been checked, so a month of 13 gets this far and is left to this
    // call.
    return SystemTimeToVariantTime(time, date);
}
