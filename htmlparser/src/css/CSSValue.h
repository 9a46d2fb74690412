// Base of every CSS value: reference-counted, immutable once made, printed through cssText.
#pragma once

#include "css/CSSParserValues.h"
#include "platform/BudgetCountedObject.h"
#include "platform/RefCounted.h"
#include "platform/String.h"
#include "platform/Vector.h"

class CSSStyleSheet;
class ParsedURL;

// ParsedURL is only declared above, so code that creates or fills one of these vectors needs its
// full definition.
typedef Vector<ParsedURL> CSSSubresourceURLs;

class CSSValue : public RefCounted<CSSValue>, public BudgetCountedObject {
public:
    // These are the numbers cssValueType() reports. A class that does not override it reports 3
    // (CSS_CUSTOM), while CSSValueList reports 2.
    enum CSSValueType { CSS_INHERIT = 0, CSS_PRIMITIVE_VALUE = 1, CSS_VALUE_LIST = 2, CSS_CUSTOM = 3, CSS_INITIAL = 4 };

    virtual ~CSSValue() = default;
    virtual unsigned short cssValueType() const { return CSS_CUSTOM; }
    virtual String cssText() const = 0;
    // Each of these tests answers false until a subclass overrides it, as FontValue does here and
    // CSSValueList does with isValueList().
    virtual bool isFontValue() const { return false; }
    virtual bool isImageGeneratorValue() const { return false; }
    virtual bool isImageValue() const { return false; }
    virtual bool isImplicitInitialValue() const { return false; }
    virtual bool isPrimitiveValue() const { return false; }
    virtual bool isTimingFunctionValue() const { return false; }
    virtual bool isValueList() const { return false; }
    virtual bool isTransformValue() const { return false; }
    virtual bool isVariableDependentValue() const { return false; }
    // The parse-time form of this value; every field zero unless a class says otherwise.
    virtual OwnedCSSValueToken parserValue() const { return OwnedCSSValueToken(); }
    // A value without URLs adds nothing. CSSValueList passes the call on to each item, so values
    // nested in lists are reached too.
    virtual void addSubresourceStyleURLs(CSSSubresourceURLs&, const CSSStyleSheet*) {}

protected:
    CSSValue() = default;
};
