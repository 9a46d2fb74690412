/*
 * Builds style and page rules and writes them back as text. A new style rule has neither selectors
 * nor a declaration; both are handed over later, so the readers test for null. A page rule gets
 * its one-entry selector list on creation and reuses the inherited cssText, which picks up its
 * "@page" form through the virtual selectorText.
 */
#include "css/CSSStyleRule.h"

#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSSelectorList.h"

CountedPtr<CSSStyleRule> CSSStyleRule::create(StyleBase* parent, int sourceLine)
{
    return adoptRef(new CSSStyleRule(parent, sourceLine));
}

CSSStyleRule::CSSStyleRule(StyleBase* parent, int sourceLine)
    : CSSRule(parent)
    , m_sourceLine(sourceLine)
{
}

CSSStyleRule::~CSSStyleRule() = default;

void CSSStyleRule::setDeclaration(CountedPtr<CSSMutableStyleDeclaration> declaration)
{
    m_declaration = std::move(declaration);
}

void CSSStyleRule::adoptSelectorList(std::unique_ptr<CSSSelectorList> selectors)
{
    m_selectors = std::move(selectors);
}

String CSSStyleRule::selectorText() const
{
    return m_selectors ? m_selectors->selectorsText() : String();
}

String CSSStyleRule::cssText() const
{
    String text = selectorText() + " { ";
    // Without a declaration the braces stay: a rule for "p" reads "p { }".
    if (m_declaration)
        text.append(m_declaration->cssText());
    text.append('}');
    return text;
}

void CSSStyleRule::addSubresourceStyleURLs(CSSSubresourceURLs& urls)
{
    if (m_declaration)
        m_declaration->addSubresourceStyleURLs(urls);
}

CountedPtr<CSSPageRule> CSSPageRule::create(StyleBase* parent, CSSSelector&& pageSelector, int sourceLine)
{
    CountedPtr<CSSPageRule> rule = adoptRef(new CSSPageRule(parent, sourceLine));
    auto selectors = std::make_unique<CSSSelectorList>();
    std::vector<std::unique_ptr<CSSSelector>> one;
    // Pushed rather than listed in braces, since an initializer list would have to copy the
    // unique_ptr.
    one.push_back(std::make_unique<CSSSelector>(std::move(pageSelector)));
    selectors->adoptSelectorVector(one);
    rule->adoptSelectorList(std::move(selectors));
    return rule;
}

String CSSPageRule::selectorText() const
{
    String text("@page");
    const CSSSelector* selector = selectorList() ? selectorList()->first() : nullptr;
    if (!selector)
        return text;
    String pageText = selector->selectorText();
    // A selector that reads "*" adds nothing and is left off, giving plain "@page"; ":first" gives
    // "@page :first".
    if (!pageText.isEmpty() && pageText != "*") {
        text.append(' ');
        text.append(pageText);
    }
    return text;
}
