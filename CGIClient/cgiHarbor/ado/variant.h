// Our VARIANT: a value tagged with its Windows VT_* number, laid out as a VARIANT holds it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using VARTYPE = uint16_t;
using DATE = double;  // OLE date: days since 1899-12-30, the fraction the time of day

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
};

constexpr int16_t VARIANT_TRUE = -1;
constexpr int16_t VARIANT_FALSE = 0;
constexpr uint8_t DECIMAL_NEG = 0x80;

// A 96-bit unsigned integer with a sign and a power-of-ten scale (0 to 28).
struct DECIMAL {
    uint8_t scale = 0;
    uint8_t sign = 0;
    uint32_t Hi32 = 0;
    uint64_t Lo64 = 0;
};

class Variant {
public:
    Variant() = default;

    // A value of a scalar type; its bytes become the first bytes of the value, as in a VARIANT.
    template <class T>
    static Variant of(VARTYPE vt, T value) {
        static_assert(sizeof(T) <= sizeof(uint64_t), "scalar values only");
        Variant v;
        v.vt_ = vt;
        std::memcpy(&v.bits_, &value, sizeof value);
        return v;
    }
    static Variant null() { return of<uint64_t>(VT_NULL, 0); }
    static Variant boolean(bool value) { return of<int16_t>(VT_BOOL, value ? VARIANT_TRUE : VARIANT_FALSE); }
    static Variant bstr(std::u16string text);
    static Variant decimal(const DECIMAL& value);
    // A byte array (VT_ARRAY | VT_UI1).
    static Variant bytes(std::vector<uint8_t> data);
    // The "missing" argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
    static Variant missing();

    VARTYPE vt() const { return vt_; }

    // The value's leading bytes read as T, as the matching VARIANT member reads them.
    template <class T>
    T as() const {
        static_assert(sizeof(T) <= sizeof(uint64_t), "scalar values only");
        T value;
        std::memcpy(&value, &bits_, sizeof value);
        return value;
    }
    const DECIMAL& decVal() const { return decimal_; }
    const std::u16string& bstrVal() const { return text_; }
    const std::vector<uint8_t>& arrayBytes() const { return bytes_; }

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    VARTYPE vt_ = VT_EMPTY;
    uint64_t bits_ = 0;  // for VT_DECIMAL, Lo64 sits here as in a VARIANT
    DECIMAL decimal_;
    std::u16string text_;
    std::vector<uint8_t> bytes_;
};
