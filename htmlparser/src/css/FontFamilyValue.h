// One family of a font-family list; trailing "(...)" and "[...]" groups are cut from the name.
#pragma once

#include "css/CSSPrimitiveValue.h"
#include "platform/NativeMemoryBudget.h"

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
    // The name's block counts in the native memory budget as it grows.
    void countNameBlock();

    Vector<Utf16Unit> m_familyName;  // grows in place while the parser adds words
    NativeMemoryBudget::Share m_nameMemory;
};
