/*
 * Runs the grammar over CSS text for the public entry points. Each one bumps a shared counter,
 * prepares the parser's members and wraps the text in a prefix and suffix chosen for its kind of
 * input. The grammar reports back through those same members, which the entry then returns, tests
 * or hands to the caller's object. Whatever is still floating is freed on destruction, or as soon
 * as the grammar throws.
 */
#include "css/CSSParser.h"

#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSRule.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelector.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaList.h"
#include "css/parser/CSSTokenizerEntries.h"
#include "dom/Document.h"

namespace {

unsigned entryCalls = 0;

CSSStyleSheet* enclosingSheetOf(StyleBase* object)
{
    StyleSheet* sheet = object ? object->stylesheet() : nullptr;
    return sheet && sheet->isCSSStyleSheet() ? static_cast<CSSStyleSheet*>(sheet) : nullptr;
}

}  // namespace

CSSParser::CSSParser(bool strict)
    : m_strict(strict)
    , m_defaultNamespace(starInterned)
{
    m_parsedProperties.reserveCapacity(32);
}

CSSParser::~CSSParser()
{
    releaseParseState();
}

void CSSParser::releaseParseState()
{
    // Pointers left in these sets were never sunk, so no other owner will delete them. Emptying
    // each set afterwards lets the destructor run this again after a throw without a double
    // delete.
    clearProperties();
    m_valueList.reset();
    for (CSSValueTokenList* list : m_floatingValueLists)
        delete list;
    m_floatingValueLists.clear();
    for (CSSValueTokenFunction* function : m_floatingFunctions)
        delete function;
    m_floatingFunctions.clear();
    for (CSSSelector* selector : m_floatingSelectors)
        delete selector;
    m_floatingSelectors.clear();
    m_reusableSelectorVector.clear();
}

unsigned CSSParser::entryCallCount()
{
    return entryCalls;
}

Document* CSSParser::document() const
{
    if (!m_styleSheet)
        return nullptr;
    // A nested sheet climbs to its root, because only the root is asked for the document.
    StyleBase* root = m_styleSheet->topmost();
    return root->isCSSStyleSheet() ? static_cast<CSSStyleSheet*>(root)->document() : nullptr;
}

void CSSParser::setupParser(const char* prefix, const String& text, const char* suffix)
{
    m_tokenizer.setup(prefix, text.characters(), text.length(), suffix);
}

void CSSParser::runGrammar(const CSSEntryWrapper& entry, const String& text)
{
    setupParser(entry.prefix, text, entry.suffix);
    // A refusal unwinds through the grammar, whose stack holds no owner: what floats goes now, so
    // that a parser used again starts clean.
    try {
        // The result code is dropped: callers judge the outcome by what the grammar left in the
        // members.
        cssyyparse(this);
    } catch (...) {
        releaseParseState();
        throw;
    }
}

void CSSParser::parseSheet(CSSStyleSheet* sheet, const String& text, int startLine)
{
    ++entryCalls;
    m_styleSheet = sheet;
    m_defaultNamespace = starInterned;
    m_tokenizer.setLineNumber(startLine);
    if (!text.isEmpty())
        runGrammar(cssSheetEntry(), text);
    m_rule = nullptr;
}

CountedPtr<CSSRule> CSSParser::parseRule(CSSStyleSheet* sheet, const String& text)
{
    ++entryCalls;
    m_styleSheet = sheet;
    m_allowNamespaceDeclarations = false;
    runGrammar(cssRuleEntry(), text);
    return m_rule;
}

bool CSSParser::parseValue(CSSMutableStyleDeclaration* declaration, int propertyID, const String& text, bool important)
{
    ++entryCalls;
    m_styleSheet = enclosingSheetOf(declaration);
    m_id = propertyID;
    m_important = important;
    runGrammar(cssValueEntry(), text);
    m_rule = nullptr;
    // Goes before the emptiness test, so a value that yields only such lists returns false and
    // leaves the declaration untouched.
    if (m_hasFontFaceOnlyValues)
        deleteFontFaceOnlyValues();
    if (m_parsedProperties.isEmpty())
        return false;
    declaration->addParsedProperties(m_parsedProperties.data(), parsedPropertyCount());
    // Without this, a second call on the same parser would add these records again.
    clearProperties();
    return true;
}

void CSSParser::parseSelector(const String& text, Document* document, CSSSelectorList& selectors)
{
    ++entryCalls;
    // Gives the grammar a sheet carrying the caller's document; this local reference keeps it
    // alive during the parse.
    CountedPtr<CSSStyleSheet> temporary = CSSStyleSheet::create(document, String(), ParsedURL(), String());
    m_styleSheet = temporary.get();
    m_selectorListForParseSelector = &selectors;
    runGrammar(cssSelectorEntry(), text);
    m_selectorListForParseSelector = nullptr;
    m_styleSheet = nullptr;
}

bool CSSParser::parseMediaQuery(MediaList*, const String& text)
{
    ++entryCalls;
    if (text.isEmpty())
        return true;
    runGrammar(cssMediaQueryEntry(), text);
    return m_mediaQuery != nullptr;
}
