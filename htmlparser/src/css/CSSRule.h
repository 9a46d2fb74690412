// Base of the six kinds of rule: the type code and the enclosing style sheet.
#pragma once

#include "css/CSSValue.h"
#include "css/StyleBase.h"

class CSSRule : public StyleBase {
public:
    enum Type { UNKNOWN_RULE = 0, STYLE_RULE = 1, CHARSET_RULE = 2, IMPORT_RULE = 3, MEDIA_RULE = 4,
                FONT_FACE_RULE = 5, PAGE_RULE = 6 };

    bool isRule() const override { return true; }
    virtual unsigned short type() const = 0;
    virtual void addSubresourceStyleURLs(CSSSubresourceURLs&) {}

    // The first CSS style sheet above the rule, or null.
    CSSStyleSheet* parentStyleSheet() const { return enclosingCSSStyleSheet(); }

protected:
    explicit CSSRule(StyleBase* parent) : StyleBase(parent) {}
};
