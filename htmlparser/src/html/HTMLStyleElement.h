// The style element: registered with its document while its parent chain reaches the document;
// one made by a script parses its text into its sheet when it is inserted, one made by the parser
// leaves that to the document.
#pragma once

#include "html/HTMLElement.h"
#include "html/ReflectedAttributes.h"
#include "html/StyleElement.h"

class HTMLStyleElement : public HTMLElement, public StyleElement {
public:
    HTMLStyleElement(const QualifiedName& tag, Document* document, bool createdByParser = false)
        : HTMLElement(tag, document)
        , m_createdByParser(createdByParser)
    {
    }
    ~HTMLStyleElement() override;

    void finishParsingChildren() override;
    void insertedIntoDocument() override;
    void removedFromDocument() override;
    CSSStyleSheet* sheet() override { return StyleElement::sheet(this); }

    String type() const override { return ReflectedAttributes::text(this, HTMLNames::typeAttr()); }
    void setType(const String& value) { setTypeAttribute(this, value); }
    String media() const override { return ReflectedAttributes::text(this, HTMLNames::mediaAttr()); }
    void setMedia(const String& value) { ReflectedAttributes::setText(this, HTMLNames::mediaAttr(), value); }
    REFLECT_BOOLEAN(disabled, setDisabled, disabled)

private:
    bool parentChainReachesDocument() const;

    bool m_createdByParser;
};
