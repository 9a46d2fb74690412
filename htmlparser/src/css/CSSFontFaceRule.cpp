/*
 * Makes @font-face rules and, through the declaration attached later, writes their text and
 * collects their resource URLs.
 */
#include "css/CSSFontFaceRule.h"

#include "css/CSSMutableStyleDeclaration.h"

CountedPtr<CSSFontFaceRule> CSSFontFaceRule::create(StyleBase* parent)
{
    return adoptRef(new CSSFontFaceRule(parent));
}

// Defined here because the header only forward-declares the declaration type, which must be
// complete when its last reference is released.
CSSFontFaceRule::~CSSFontFaceRule() = default;

void CSSFontFaceRule::setDeclaration(CountedPtr<CSSMutableStyleDeclaration> declaration)
{
    m_declaration = std::move(declaration);
}

String CSSFontFaceRule::cssText() const
{
    String text("@font-face { ");
    if (m_declaration)
        text.append(m_declaration->cssText());
    text.append('}');
    return text;
}

void CSSFontFaceRule::addSubresourceStyleURLs(CSSSubresourceURLs& urls)
{
    if (m_declaration)
        m_declaration->addSubresourceStyleURLs(urls);
}
