// The one way CSS text enters the system: whole sheets, rules inserted by script, property
// values, selectors of node queries and media texts. A caller makes a parser on the stack with
// the strictness of its context, calls one entry point and destroys the parser.
#pragma once

#include "platform/CountedPtr.h"
#include "platform/InternedString.h"

class CSSMutableStyleDeclaration;
class CSSRule;
class CSSSelectorList;
class CSSStyleSheet;
class Document;
class MediaList;

class CSSParser {
public:
    explicit CSSParser(bool strict);
    ~CSSParser();
    CSSParser(const CSSParser&) = delete;
    CSSParser& operator=(const CSSParser&) = delete;

    // Appends every complete rule of the text at the end of the sheet.
    void parseSheet(CSSStyleSheet*, const String& text, int startLine = 0);
    // Appends the rules of the text to the sheet; answers a rule only for the internal rule form.
    CountedPtr<CSSRule> parseRule(CSSStyleSheet*, const String& text);
    // Hands the parsed records of the value to the declaration; false when nothing parsed.
    bool parseValue(CSSMutableStyleDeclaration*, int propertyID, const String& text, bool important);
    // Leaves the list empty when the text is not a selector list.
    void parseSelector(const String& text, Document*, CSSSelectorList&);
    // True for the empty text, which adds nothing.
    bool parseMediaQuery(MediaList*, const String& text);

    bool strict() const { return m_strict; }
    const InternedString& defaultNamespace() const { return m_defaultNamespace; }
    void setDefaultNamespace(const InternedString& uri) { m_defaultNamespace = uri; }

    // How many entry calls parsers have served in this process.
    static unsigned entryCallCount();

private:
    bool m_strict;
    InternedString m_defaultNamespace;
};
