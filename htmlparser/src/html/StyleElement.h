// The part of a style element that makes its style sheet from its text.
#pragma once

#include "css/CSSStyleSheet.h"
#include "platform/CountedPtr.h"
#include "platform/String.h"

class Document;
class Element;

class StyleElement {
public:
    virtual ~StyleElement();
    virtual String type() const = 0;
    virtual String media() const = 0;

    // The data of the text, CDATA and comment children in order; null when it would not fit
    // in a string.
    static String sheetText(const Element*);

protected:
    // Makes a new sheet from the text, CDATA and comment children.
    void insertedIntoDocument(Document*, Element*);
    // The same, when the element is in a document and its sheet does not hold exactly the rules
    // of this very text.
    void process(Element*);
    // The same for a sheet the element holds, in a document or not; nothing without one.
    void renewHeldSheet(Element*);
    // Replaces the sheet by one parsed from the text, unless the type is not CSS.
    void createSheet(Element*, const String& text);
    // The sheet, made empty first when there is none.
    CSSStyleSheet* sheet(Element*);

private:
    // A new sheet from the text, unless the sheet holds exactly its rules.
    void renewSheet(Element*);
    void releaseSheet();
    // No type, or the CSS one.
    bool hasCSSType() const;

    CountedPtr<CSSStyleSheet> m_sheet;
};
