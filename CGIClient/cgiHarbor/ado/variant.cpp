/*
 * Builds the variants that need more than a plain scalar and compares variants by their stored
 * form.
 */
#include "ado/variant.h"

#include "com/hresult.h"

Variant Variant::bstr(std::u16string text) {
    Variant v;
    v.vt_ = VT_BSTR;
    v.text_ = std::move(text);
    return v;
}

Variant Variant::decimal(const DECIMAL& value) {
    // Lo64 is kept twice, in bits_ for as<T>() and in decimal_ for decVal().
    Variant v = of<uint64_t>(VT_DECIMAL, value.Lo64);
    v.decimal_ = value;
    return v;
}

Variant Variant::bytes(std::vector<uint8_t> data) {
    Variant v;
    v.vt_ = VT_ARRAY | VT_UI1;
    v.bytes_ = std::move(data);
    return v;
}

Variant Variant::missing() { return of<int32_t>(VT_ERROR, DISP_E_PARAMNOTFOUND); }

bool Variant::operator==(const Variant& other) const {
    // Type and scale count, not numeric value: VT_I2 1 differs from VT_I4 1, and decimal 1.0 from
    // 1.00.
    return vt_ == other.vt_ && bits_ == other.bits_ && decimal_.scale == other.decimal_.scale &&
           decimal_.sign == other.decimal_.sign && decimal_.Hi32 == other.decimal_.Hi32 &&
           decimal_.Lo64 == other.decimal_.Lo64 && text_ == other.text_ && bytes_ == other.bytes_;
}
