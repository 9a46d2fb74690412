// An @charset rule: the encoding name, which the bindings may overwrite.
#pragma once

#include "css/CSSRule.h"

// The private constructor leaves create as the only way to make one, so each rule starts out held
// by a counted pointer.
class CSSCharsetRule final : public CSSRule {
public:
    static CountedPtr<CSSCharsetRule> create(StyleBase* parent, const String& encoding)
    {
        return adoptRef(new CSSCharsetRule(parent, encoding));
    }

    bool isCharsetRule() const override { return true; }
    unsigned short type() const override { return CHARSET_RULE; }
    // Built anew on each call, so a name set through setEncoding shows at once: utf-8 gives
    // @charset "utf-8";
    String cssText() const override { return "@charset \"" + m_encoding + "\";"; }

    const String& encoding() const { return m_encoding; }
    void setEncoding(const String& encoding) { m_encoding = encoding; }

private:
    CSSCharsetRule(StyleBase* parent, const String& encoding) : CSSRule(parent), m_encoding(encoding) {}

    String m_encoding;
};
