// One family of a font-family list; trailing "(...)" and "[...]" groups are cut from the name.
#pragma once

#include "css/CSSPrimitiveValue.h"

class FontFamilyValue final : public CSSPrimitiveValue {
public:
    static CountedPtr<FontFamilyValue> create(const String& familyName) {
        return adoptRef(new FontFamilyValue(familyName));
    }

    // The parser's one change to a made value: another word of an unquoted family name.
    void appendSpaceSeparated(const Utf16Unit* characters, unsigned length);
    String familyName() const;
    String cssText() const override;

private:
    explicit FontFamilyValue(const String& familyName);

    Vector<Utf16Unit> m_familyName;  // grows in place while the parser adds words
};
