// The parser's floating objects and the factories through which the grammar makes rules,
// lists and values.
#include "css/CSSParser.h"

#include "css/CSSCharsetRule.h"
#include "css/CSSFontFaceRule.h"
#include "css/CSSImportRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelector.h"
#include "css/CSSSelectorList.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSStatics.h"
#include "css/CSSStyleRule.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaList.h"

namespace {

// The object is the set's once the set has room for it; until then it is the caller's.
template <typename T>
T* addTo(std::unordered_set<T*>& set, std::unique_ptr<T> object)
{
    set.insert(object.get());
    return object.release();
}

// Ends the set's tracking and gives the caller ownership. The pointer must come from the matching
// create method and be taken once at most: erase ignores a pointer that is absent, yet the
// unique_ptr would claim it all the same.
template <typename T>
std::unique_ptr<T> takeFrom(std::unordered_set<T*>& set, T* object)
{
    set.erase(object);
    return std::unique_ptr<T>(object);
}

}  // namespace

// The caller gets a raw pointer while m_floatingSelectors records the object. It stays recorded
// until sinkFloatingSelector turns it back into an owning pointer; value lists follow the same
// pattern.
CSSSelector* CSSParser::createFloatingSelector()
{
    return addTo(m_floatingSelectors, std::make_unique<CSSSelector>());
}

std::unique_ptr<CSSSelector> CSSParser::sinkFloatingSelector(CSSSelector* selector)
{
    return takeFrom(m_floatingSelectors, selector);
}

CSSValueTokenList* CSSParser::createFloatingValueList()
{
    return addTo(m_floatingValueLists, std::make_unique<CSSValueTokenList>());
}

std::unique_ptr<CSSValueTokenList> CSSParser::sinkFloatingValueList(CSSValueTokenList* list)
{
    return takeFrom(m_floatingValueLists, list);
}

CSSValueTokenFunction* CSSParser::createFloatingFunction()
{
    return addTo(m_floatingFunctions, std::make_unique<CSSValueTokenFunction>());
}

CSSValueToken& CSSParser::sinkFloatingValue(CSSValueToken& value)
{
    // Functions have no unique_ptr step of their own. The function leaves the floating set but
    // stays attached to the token, so whoever keeps the token must also look after the function.
    if (value.unit == CSSValueToken::Function)
        m_floatingFunctions.erase(value.function);
    return value;
}

template <typename T>
T* CSSParser::keepStyleObject(CountedPtr<T> object)
{
    // The raw pointer is read before the move empties object. It stays valid for the caller
    // because m_parsedStyleObjects now holds a reference.
    T* raw = object.get();
    m_parsedStyleObjects.append(CountedPtr<StyleBase>(std::move(object)));
    return raw;
}

// Closes the window for rules that must lead the sheet. Style, page and font-face rules call it
// before anything else, so even one with a bad selector closes the window, while a media rule with
// missing parts returns first and leaves the flags alone.
void CSSParser::disallowLeadingRules()
{
    m_allowImportRules = false;
    m_allowVariablesRules = false;
    m_allowNamespaceDeclarations = false;
}

CountedPtr<CSSMutableStyleDeclaration> CSSParser::takeDeclaration(StyleBase* rule)
{
    CountedPtr<CSSMutableStyleDeclaration> declaration =
        CSSMutableStyleDeclaration::create(rule, m_parsedProperties.data(), parsedPropertyCount());
    // Cleared after create has read the properties, so that the next rule starts with none of this
    // one's.
    clearProperties();
    return declaration;
}

CSSRule* CSSParser::createCharsetRule(const CSSParserString& encoding)
{
    if (!m_styleSheet)
        return nullptr;
    return keepStyleObject(CSSCharsetRule::create(m_styleSheet, encoding.toString()));
}

CSSRule* CSSParser::createImportRule(const CSSParserString& url, MediaList* media)
{
    // The flags are left as they are here, so several imports may follow one another.
    if (!media || !m_styleSheet || !m_allowImportRules)
        return nullptr;
    return keepStyleObject(CSSImportRule::create(m_styleSheet, url.toString(), media));
}

MediaList* CSSParser::createMediaList()
{
    return keepStyleObject(MediaList::create());
}

CSSRule* CSSParser::createMediaRule(MediaList* media, CSSRuleList* rules)
{
    if (!media || !rules || !m_styleSheet)
        return nullptr;
    disallowLeadingRules();
    return keepStyleObject(CSSMediaRule::create(m_styleSheet, media, rules));
}

CSSRuleList* CSSParser::createRuleList()
{
    CountedPtr<CSSRuleList> list = CSSRuleList::create();
    // This reference keeps the list alive after the local one goes, which the returned raw pointer
    // depends on.
    m_parsedRuleLists.append(list);
    return list.get();
}

CSSRule* CSSParser::createStyleRule(std::vector<std::unique_ptr<CSSSelector>>* selectors)
{
    disallowLeadingRules();
    if (!selectors) {
        // The block's properties were gathered even though its selector failed; left in place,
        // they would end up in the next rule's declaration.
        clearProperties();
        return nullptr;
    }
    CountedPtr<CSSStyleRule> rule = CSSStyleRule::create(m_styleSheet, m_lastSelectorLine);
    auto list = std::make_unique<CSSSelectorList>();
    list->adoptSelectorVector(*selectors);
    rule->adoptSelectorList(std::move(list));
    // Must run before takeDeclaration, which hands over the parsed properties and empties them.
    if (m_hasFontFaceOnlyValues)
        deleteFontFaceOnlyValues();
    // The rule is created first because the declaration is given a pointer to it.
    rule->setDeclaration(takeDeclaration(rule.get()));
    return keepStyleObject(std::move(rule));
}

CSSRule* CSSParser::createPageRule(std::unique_ptr<CSSSelector> pageSelector)
{
    disallowLeadingRules();
    if (!pageSelector) {
        clearProperties();
        return nullptr;
    }
    // The selector is moved into the rule by value; the emptied object is freed with pageSelector.
    CountedPtr<CSSPageRule> rule = CSSPageRule::create(m_styleSheet, std::move(*pageSelector), m_lastSelectorLine);
    rule->setDeclaration(takeDeclaration(rule.get()));
    return keepStyleObject(std::move(rule));
}

CSSRule* CSSParser::createFontFaceRule()
{
    disallowLeadingRules();
    for (CSSProperty& property : m_parsedProperties) {
        // A lone primitive value of a list property is wrapped in a one-item list, so both
        // spellings reach the rule as lists. Values that are already lists, or missing, are
        // skipped.
        if (!isFontFaceListProperty(property.id()) || !property.value() || !property.value()->isPrimitiveValue())
            continue;
        CountedPtr<CSSValueList> list = CSSValueList::createCommaSeparated();
        list->append(property.value());
        // The property is rebuilt around the list, with its importance, shorthand and implicit
        // flag carried over.
        property = CSSProperty(property.id(), std::move(list), property.isImportant(), property.shorthandID(),
                               property.isImplicit());
    }
    CountedPtr<CSSFontFaceRule> rule = CSSFontFaceRule::create(m_styleSheet);
    rule->setDeclaration(takeDeclaration(rule.get()));
    return keepStyleObject(std::move(rule));
}

void CSSParser::addNamespace(const CSSParserString& prefix, const CSSParserString& uri)
{
    if (!m_styleSheet || !m_allowNamespaceDeclarations)
        return;
    // A namespace ends the imports but not further namespaces, whose own flag stays set.
    m_allowImportRules = false;
    m_styleSheet->addNamespace(this, InternedString(prefix.toString()), InternedString(uri.toString()));
}

void CSSParser::invalidBlockHit()
{
    if (m_styleSheet && !m_hadSyntacticallyValidCSSRule)
        m_styleSheet->setHasSyntacticallyValidCSSHeader(false);
}

void CSSParser::lowerParserString(CSSParserString& text)
{
    // Writes through the const pointer into the text itself, so the characters must be writable,
    // and other strings over the same characters change too. Letters outside A to Z are left
    // alone.
    Utf16Unit* characters = const_cast<Utf16Unit*>(text.characters);
    for (int i = 0; i < text.length; ++i) {
        if (characters[i] >= 'A' && characters[i] <= 'Z')
            characters[i] += 'a' - 'A';
    }
}

CountedPtr<CSSInitialValue> CSSParser::explicitInitialValue()
{
    return sharedInitialValue(false);
}

CountedPtr<CSSInitialValue> CSSParser::implicitInitialValue()
{
    return sharedInitialValue(true);
}
