/*
 * Parses text into a sheet's rules, edits them for scripts, and resolves URLs and namespace
 * prefixes. The parser is given the sheet itself to work on, both for whole texts and for single
 * rules. parseString records the strictness that later insertRule calls reuse, so it should come
 * first. Edits that pass their index check end in styleSheetChanged, which notifies the document.
 */
#include "css/CSSStyleSheet.h"

#include "css/CSSParser.h"
#include "css/CSSRule.h"
#include "css/CSSRuleList.h"
#include "dom/Document.h"
#include "platform/text/TextEncoding.h"

CountedPtr<CSSStyleSheet> CSSStyleSheet::create(Node* ownerNode, const String& href, const ParsedURL& baseURL,
                                                const String& charset)
{
    return adoptRef(new CSSStyleSheet(ownerNode, href, baseURL, charset));
}

CSSStyleSheet::CSSStyleSheet(Node* ownerNode, const String& href, const ParsedURL& baseURL, const String& charset)
    : StyleSheet(ownerNode, href, baseURL)
    , m_document(ownerNode ? ownerNode->document() : nullptr)
    , m_charset(charset)
{
}

CSSStyleSheet::~CSSStyleSheet() = default;

void CSSStyleSheet::clearOwnerNode()
{
    forgetOwnerNode();
    // A plain pointer that keeps nothing alive, so it must be dropped together with the owner.
    m_document = nullptr;
}

void CSSStyleSheet::styleSheetChanged()
{
    notifyDocumentOfChange();
}

ParsedURL CSSStyleSheet::completeURL(const String& url) const
{
    // The sheet's own charset matters only when there is one and the URL is not null; otherwise
    // the base class completes the URL.
    if (url.isNull() || m_charset.isEmpty())
        return StyleSheet::completeURL(url);
    return ParsedURL(baseURL(), url, TextEncoding(m_charset));
}

bool CSSStyleSheet::parseString(const String& text, bool strict)
{
    m_strictParsing = strict;
    // The rules of an earlier text that was not empty stay before the new ones.
    m_holdsOnlyParsedText = m_holdsOnlyParsedText && m_parsedText.isEmpty();
    // Stored after the flag above is worked out, as that test needs the earlier text.
    m_parsedText = text;
    CSSParser parser(strict);
    parser.parseSheet(this, text);
    return true;
}

unsigned CSSStyleSheet::insertRule(const String& rule, unsigned index, ExceptionCode& ec)
{
    ec = 0;
    // An index equal to the length is allowed: with three rules 3 passes and 4 fails.
    if (index > length()) {
        ec = INDEX_SIZE_ERR;
        return 0;
    }
    CSSParser parser(m_strictParsing);
    CountedPtr<CSSRule> unused = parser.parseRule(this, rule);
    styleSheetChanged();
    return index;
}

void CSSStyleSheet::deleteRule(unsigned index, ExceptionCode& ec)
{
    // Here the length itself is out of range, so an empty sheet refuses every index.
    if (index >= length()) {
        ec = INDEX_SIZE_ERR;
        return;
    }
    ec = 0;
    remove(index);
    styleSheetChanged();
}

int CSSStyleSheet::addRuleAt(const String& selector, const String& style, unsigned index, ExceptionCode& ec)
{
    // The pieces are joined into one rule text, such as "p { color: red }". The result is -1
    // whether or not that worked; a bad index shows only in ec.
    insertRule(selector + " { " + style + " }", index, ec);
    return -1;
}

int CSSStyleSheet::addRule(const String& selector, const String& style, ExceptionCode& ec)
{
    return addRuleAt(selector, style, length(), ec);
}

CountedPtr<CSSRuleList> CSSStyleSheet::cssRules(bool omitCharsetRules)
{
    if (!sheetBaseURL().string().isEmpty() && m_document)
        return nullptr;
    return CSSRuleList::create(this, omitCharsetRules);
}

void CSSStyleSheet::addNamespace(CSSParser* parser, const InternedString& prefix, const InternedString& uri)
{
    if (uri.isNull())
        return;
    m_namespaces.append(NamespaceEntry { prefix, uri });
    // An empty prefix declares the default namespace, which a running parser must learn at once
    // for the selectors that follow.
    if (prefix.isEmpty() && parser)
        parser->setDefaultNamespace(uri);
}

InternedString CSSStyleSheet::namespaceForPrefix(const InternedString& prefix) const
{
    if (prefix.isNull())
        return InternedString();
    // The star is no declared prefix and is handed back as itself.
    if (prefix == starInterned)
        return prefix;
    // Searched from the newest entry back, so a prefix declared twice gets its later URI.
    for (size_t i = m_namespaces.size(); i > 0; --i) {
        if (m_namespaces[i - 1].prefix == prefix)
            return m_namespaces[i - 1].uri;
    }
    return InternedString();
}
