// The concrete style declaration: property records in order, the kept text beside them, and
// shorthands that were never stored answered from their longhands.
#pragma once

#include "css/CSSProperty.h"
#include "css/CSSStyleDeclaration.h"
#include "platform/Vector.h"

class CSSMutableStyleDeclaration final : public CSSStyleDeclaration {
public:
    // An element's inline style: no parent, quirks parsing, kept text "".
    static CountedPtr<CSSMutableStyleDeclaration> create();
    // The parser's declaration of a rule; a later declaration of a property replaces an earlier
    // one that is not important.
    static CountedPtr<CSSMutableStyleDeclaration> create(StyleBase* rule, const CSSProperty* records, unsigned count);

    bool isMutableStyleDeclaration() const override { return true; }
    String cssText() const override;
    unsigned length() const override { return static_cast<unsigned>(m_properties.size()); }
    String item(unsigned index) const override;
    CountedPtr<CSSValue> getPropertyCSSValue(int propertyID) const override;
    String getPropertyValue(int propertyID) const override;
    bool getPropertyPriority(int propertyID) const override;
    int getPropertyShorthand(int propertyID) const override;
    bool isPropertyImplicit(int propertyID) const override;
    void setProperty(int propertyID, const String& value, bool important, ExceptionCode&) override;
    String removeProperty(int propertyID, ExceptionCode&) override;
    CountedPtr<CSSMutableStyleDeclaration> copy() const override;
    CountedPtr<CSSMutableStyleDeclaration> makeMutable() override { return this; }

    using CSSStyleDeclaration::getPropertyCSSValue;
    using CSSStyleDeclaration::getPropertyPriority;
    using CSSStyleDeclaration::getPropertyShorthand;
    using CSSStyleDeclaration::getPropertyValue;
    using CSSStyleDeclaration::isPropertyImplicit;
    using CSSStyleDeclaration::removeProperty;
    using CSSStyleDeclaration::setProperty;

    String removeProperty(int propertyID, bool notifyChanged, bool returnText);
    // Parses the value into this declaration; an empty value removes the property.
    bool setProperty(int propertyID, const String& value, bool important, bool notifyChanged);
    void addParsedProperties(const CSSProperty* records, unsigned count);
    // Rebuilds the document's sheets when the declaration belongs to a sheet of a document.
    void setChanged();
    void addSubresourceStyleURLs(CSSSubresourceURLs&);

    const CSSProperty* propertyAt(unsigned index) const { return &m_properties[index]; }
    unsigned variableDependentCount() const { return m_variableDependentCount; }
    bool useStrictParsingFlag() const { return m_strictParsing; }
    void setStrictParsing(bool strict) { m_strictParsing = strict; }
    // An element's inline style notifies nothing when it changes.
    bool isInlineStyle() const { return m_isInlineStyle; }
    void setInlineStyle() { m_isInlineStyle = true; }

    // The shorthand recipes over longhands given in order.
    String get4Values(const int* longhands) const;
    String getShorthandValue(const int* longhands, unsigned count) const;
    String getCommonValue(const int* longhands, unsigned count) const;
    String getLayeredShorthandValue(const int* longhands, unsigned count) const;

private:
    CSSMutableStyleDeclaration(StyleBase* parent, bool strict, const String& keptText);

    const CSSProperty* findProperty(int propertyID) const;
    bool hasImportant(int propertyID) const;
    // Removes every record of the id, or only those that are not important.
    void removeRecords(int propertyID, bool keepImportant);
    void appendRecord(const CSSProperty&);
    String shorthandValue(int propertyID) const;
    String backgroundPairText(const CSSProperty* x, const CSSProperty* y, const char* name, int xID) const;

    Vector<CSSProperty, 4> m_properties;
    unsigned m_variableDependentCount : 24;
    bool m_strictParsing : 1;
    bool m_isInlineStyle : 1;
};
