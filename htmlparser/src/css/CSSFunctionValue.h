// A function term such as rect( or -webkit-gradient( with its space-separated arguments.
#pragma once

#include "css/CSSValueList.h"

class CSSFunctionValue final : public CSSValue {
public:
    static CountedPtr<CSSFunctionValue> create(const CSSValueTokenFunction& function) {
        return adoptRef(new CSSFunctionValue(function));
    }

    String cssText() const override;
    // The token's new function record belongs to the receiver; its name borrows this value's.
    OwnedCSSValueToken parserValue() const override;

    const String& name() const { return m_name; }
    CSSValueList* arguments() const { return m_arguments.get(); }

private:
    explicit CSSFunctionValue(const CSSValueTokenFunction& function);

    String m_name;  // ends in "("
    CountedPtr<CSSValueList> m_arguments;
};
