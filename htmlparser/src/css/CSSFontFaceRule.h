// An @font-face rule: its declaration, set by the parser.
#pragma once

#include "css/CSSRule.h"

// Enough for the counted pointer member and the signatures below.
class CSSMutableStyleDeclaration;

// The declaration is null from create until setDeclaration; cssText and addSubresourceStyleURLs
// allow for that.
class CSSFontFaceRule final : public CSSRule {
public:
    static CountedPtr<CSSFontFaceRule> create(StyleBase* parent);
    ~CSSFontFaceRule() override;

    bool isFontFaceRule() const override { return true; }
    unsigned short type() const override { return FONT_FACE_RULE; }
    String cssText() const override;
    void addSubresourceStyleURLs(CSSSubresourceURLs&) override;

    // Borrowed: the rule keeps its reference, and a later setDeclaration may release the object.
    CSSMutableStyleDeclaration* declaration() const { return m_declaration.get(); }
    void setDeclaration(CountedPtr<CSSMutableStyleDeclaration>);

private:
    explicit CSSFontFaceRule(StyleBase* parent) : CSSRule(parent) {}

    CountedPtr<CSSMutableStyleDeclaration> m_declaration;
};
