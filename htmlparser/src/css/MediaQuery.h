// One media query: restrictor, media type and feature expressions, printed as its text.
#pragma once

#include <memory>
#include <vector>

#include "css/CSSValue.h"
#include "platform/BudgetCountedObject.h"
#include "platform/CountedPtr.h"
#include "platform/InternedString.h"

struct MediaQueryExpression {
    InternedString feature;
    CountedPtr<CSSValue> value;
    bool isValid = false;
    String text;
};

class MediaQuery : public BudgetCountedObject {
public:
    enum Restrictor { Only = 0, Not = 1, None = 2 };

    // The media type is kept lower-cased.
    MediaQuery(Restrictor, const String& mediaType, std::vector<MediaQueryExpression> expressions);

    Restrictor restrictor() const { return m_restrictor; }
    const String& mediaType() const { return m_mediaType; }
    // Made on first request and kept.
    const String& cssText() const;
    bool operator==(const MediaQuery& other) const { return cssText() == other.cssText(); }

private:
    Restrictor m_restrictor;
    String m_mediaType;
    std::vector<MediaQueryExpression> m_expressions;
    mutable String m_text;
};
