// The font shorthand's value: members set by the parser while it reads the shorthand.
#pragma once

#include "css/CSSPrimitiveValue.h"
#include "css/CSSValueList.h"

class FontValue final : public CSSValue {
public:
    static CountedPtr<FontValue> create() { return adoptRef(new FontValue); }
    bool isFontValue() const override { return true; }
    String cssText() const override;

    CountedPtr<CSSPrimitiveValue> style;
    CountedPtr<CSSPrimitiveValue> variant;
    CountedPtr<CSSPrimitiveValue> weight;
    CountedPtr<CSSPrimitiveValue> size;
    CountedPtr<CSSPrimitiveValue> lineHeight;
    CountedPtr<CSSValueList> family;

private:
    FontValue() = default;
};
