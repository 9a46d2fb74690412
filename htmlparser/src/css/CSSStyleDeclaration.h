// A style declaration as scripts see it: its kept text, the by-id operations of the concrete
// declaration, and the by-name forms of them.
#pragma once

#include "css/StyleBase.h"
#include "dom/ExceptionCode.h"

class CSSMutableStyleDeclaration;
class CSSProperty;
class CSSValue;

class CSSStyleDeclaration : public StyleBase {
public:
    // The value of the first "name:" in the kept text, up to the next ";", trimmed.
    virtual String getCssTextProperty(const String& name) const;
    // Stores the text only: nothing is parsed or notified.
    virtual void setCssText(const String& text, ExceptionCode&);
    virtual unsigned length() const = 0;
    virtual String item(unsigned index) const = 0;
    virtual CountedPtr<CSSValue> getPropertyCSSValue(int propertyID) const = 0;
    virtual String getPropertyValue(int propertyID) const = 0;
    virtual bool getPropertyPriority(int propertyID) const = 0;
    virtual int getPropertyShorthand(int propertyID) const = 0;
    virtual bool isPropertyImplicit(int propertyID) const = 0;
    virtual void setProperty(int propertyID, const String& value, bool important, ExceptionCode&) = 0;
    virtual String removeProperty(int propertyID, ExceptionCode&) = 0;
    virtual CountedPtr<CSSMutableStyleDeclaration> copy() const = 0;
    virtual CountedPtr<CSSMutableStyleDeclaration> makeMutable() = 0;
    virtual bool cssPropertyMatches(const CSSProperty&) const;

    // By name; an unknown name answers null, false or nothing and leaves the code alone.
    CountedPtr<CSSValue> getPropertyCSSValue(const String& name) const;
    String getPropertyValue(const String& name) const;
    String getPropertyPriority(const String& name) const;
    String getPropertyShorthand(const String& name) const;
    bool isPropertyImplicit(const String& name) const;
    void setProperty(const String& name, const String& value, const String& priority, ExceptionCode&);
    String removeProperty(const String& name, ExceptionCode&);

    const String& keptText() const { return m_keptText; }

protected:
    CSSStyleDeclaration(StyleBase* parent, const String& keptText) : StyleBase(parent), m_keptText(keptText) {}

private:
    String m_keptText;
};
