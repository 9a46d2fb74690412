// A CSS style sheet: rules in and out by text, the rule list scripts see, namespaces, the
// document it notifies and the charset its URLs complete with.
#pragma once

#include "css/StyleSheet.h"
#include "dom/ExceptionCode.h"
#include "platform/InternedString.h"

class CSSParser;
class CSSRuleList;
class Document;

class CSSStyleSheet : public StyleSheet {
public:
    // The owner node (an element or a document) gives the sheet its document.
    static CountedPtr<CSSStyleSheet> create(Node* ownerNode, const String& href, const ParsedURL& baseURL,
                                            const String& charset);
    ~CSSStyleSheet() override;

    bool isCSSStyleSheet() const override { return true; }
    String cssText() const override { return String(""); }
    void checkLoaded() override {}
    void insertedIntoParent() override {}
    String type() const override { return String("text/css"); }
    bool isLoading() const override { return false; }
    void styleSheetChanged() override;
    ParsedURL completeURL(const String& url) const override;
    bool parseString(const String& text, bool strict) override;

    unsigned insertRule(const String& rule, unsigned index, ExceptionCode&);
    void deleteRule(unsigned index, ExceptionCode&);
    int addRuleAt(const String& selector, const String& style, unsigned index, ExceptionCode&);
    int addRule(const String& selector, const String& style, ExceptionCode&);
    // A new snapshot of the rules, charset rules left out; null for a sheet loaded from a URL
    // of its own into a document.
    CountedPtr<CSSRuleList> cssRules(bool omitCharsetRules = false);

    void addNamespace(CSSParser*, const InternedString& prefix, const InternedString& uri);
    InternedString namespaceForPrefix(const InternedString& prefix) const;

    Document* document() const { return m_document; }
    // The owner (element or document) lets go of the sheet: it then notifies nobody and takes
    // its base URL from nothing.
    void clearOwnerNode();
    const String& charset() const { return m_charset; }
    bool useStrictParsingFlag() const { return m_strictParsing; }
    // The text last given to parseString (null before the first).
    const String& parsedText() const { return m_parsedText; }
    // Whether the rules are exactly those a new sheet parses from the text with that strictness:
    // no rules of an earlier text before them and no edit since.
    bool holdsOnlyRulesOf(const String& text, bool strict) const
    {
        return m_holdsOnlyParsedText && m_strictParsing == strict && m_parsedText == text;
    }
    // A script changed the sheet or what lies below it (rules, declarations, media lists).
    void noteEdit() { m_holdsOnlyParsedText = false; }
    // Cleared when an invalid block comes before any valid rule.
    bool hasSyntacticallyValidCSSHeader() const { return m_hasSyntacticallyValidCSSHeader; }
    void setHasSyntacticallyValidCSSHeader(bool valid) { m_hasSyntacticallyValidCSSHeader = valid; }

private:
    CSSStyleSheet(Node* ownerNode, const String& href, const ParsedURL& baseURL, const String& charset);

    struct NamespaceEntry {
        InternedString prefix;
        InternedString uri;
    };

    Document* m_document;
    Vector<NamespaceEntry> m_namespaces;  // oldest first
    String m_charset;
    String m_parsedText;
    bool m_strictParsing = false;
    bool m_holdsOnlyParsedText = true;
    bool m_hasSyntacticallyValidCSSHeader = true;
};
