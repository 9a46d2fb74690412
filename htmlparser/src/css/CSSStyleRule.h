// Style rules (selectors and a declaration) and page rules (one page selector).
#pragma once

#include <memory>

#include "css/CSSRule.h"

class CSSMutableStyleDeclaration;
class CSSSelectorList;

class CSSStyleRule : public CSSRule {
public:
    static CountedPtr<CSSStyleRule> create(StyleBase* parent, int sourceLine);
    // Defined in the source file, where CSSSelectorList is a complete type, as the unique_ptr
    // needs that to delete it.
    ~CSSStyleRule() override;

    bool isStyleRule() const override { return true; }
    unsigned short type() const override { return STYLE_RULE; }
    String cssText() const override;
    void addSubresourceStyleURLs(CSSSubresourceURLs&) override;
    virtual String selectorText() const;
    virtual bool parseString(const String&, bool /* strict */) { return false; }

    // Borrowed, and null until setDeclaration is called.
    CSSMutableStyleDeclaration* declaration() const { return m_declaration.get(); }
    void setDeclaration(CountedPtr<CSSMutableStyleDeclaration>);
    CSSSelectorList* selectorList() const { return m_selectors.get(); }
    // Takes ownership and destroys the list held before, so pointers from an earlier
    // selectorList() call no longer hold.
    void adoptSelectorList(std::unique_ptr<CSSSelectorList>);
    int sourceLine() const { return m_sourceLine; }

protected:
    CSSStyleRule(StyleBase* parent, int sourceLine);

private:
    CountedPtr<CSSMutableStyleDeclaration> m_declaration;
    std::unique_ptr<CSSSelectorList> m_selectors;
    int m_sourceLine;
};

class CSSSelector;

// A page rule still answers true to isStyleRule(), which it inherits. Code that treats the two
// differently has to test isPageRule() or type(), and to do so before a general style rule branch.
class CSSPageRule final : public CSSStyleRule {
public:
    // The list holds exactly the selector given.
    static CountedPtr<CSSPageRule> create(StyleBase* parent, CSSSelector&& pageSelector, int sourceLine);

    bool isPageRule() const override { return true; }
    unsigned short type() const override { return PAGE_RULE; }
    String selectorText() const override;

private:
    using CSSStyleRule::CSSStyleRule;
};
