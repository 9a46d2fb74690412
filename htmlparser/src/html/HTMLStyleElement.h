// The style element: a sheet of its document while its parent chain reaches the document (the
// document finds it there); one made by a script parses its text into its sheet when it is
// inserted, one made by the parser leaves that to the document.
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

    void attributeChanged(Attribute*, bool preserveDeclarations) override;
    void finishParsingChildren() override;
    void insertedIntoDocument() override;
    void foundByStyleSheetWalk(uint64_t walk, uint64_t previousWalk) override;
    CSSStyleSheet* sheet() override { return StyleElement::sheet(this); }

    String type() const override { return ReflectedAttributes::text(this, HTMLNames::typeAttr()); }
    void setType(const String& value) { setTypeAttribute(this, value); }
    String media() const override { return ReflectedAttributes::text(this, HTMLNames::mediaAttr()); }
    void setMedia(const String& value) { ReflectedAttributes::setText(this, HTMLNames::mediaAttr(), value); }
    REFLECT_BOOLEAN(disabled, setDisabled, disabled)

private:
    bool parentChainReachesDocument() const;

    bool m_createdByParser;
    // The last walk of its document that found it, or the walk before its last notice.
    uint64_t m_foundByWalk = 0;
};
