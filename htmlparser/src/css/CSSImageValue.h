// An image reference: url(...) or the keyword none.
#pragma once

#include "css/CSSNameIds.h"
#include "css/CSSPrimitiveValue.h"

// Adds no state of its own: the base's unit tells the two forms apart, CSS_URI with the address
// text or CSS_IDENT with the keyword id.
class CSSImageValue final : public CSSPrimitiveValue {
public:
    static CountedPtr<CSSImageValue> create(const String& url) { return adoptRef(new CSSImageValue(url)); }
    static CountedPtr<CSSImageValue> createNone() { return adoptRef(new CSSImageValue); }

private:
    explicit CSSImageValue(const String& url) : CSSPrimitiveValue(url, CSS_URI) {}
    CSSImageValue() : CSSPrimitiveValue(CSS_IDENT, CSSValueNone) {}
};
