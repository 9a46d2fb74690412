// Stand-in for the CSS parser until the grammar exists: it builds no rule and no value, and
// accepts only the empty media text.
#include "css/CSSParser.h"

#include "css/CSSRule.h"
#include "css/CSSSelectorList.h"

namespace {
unsigned entryCalls = 0;
}

CSSParser::CSSParser(bool strict)
    : m_strict(strict)
    , m_defaultNamespace(starInterned)
{
}

CSSParser::~CSSParser() = default;

unsigned CSSParser::entryCallCount()
{
    return entryCalls;
}

void CSSParser::parseSheet(CSSStyleSheet*, const String&, int)
{
    ++entryCalls;
    m_defaultNamespace = starInterned;
}

CountedPtr<CSSRule> CSSParser::parseRule(CSSStyleSheet*, const String&)
{
    ++entryCalls;
    return nullptr;
}

bool CSSParser::parseValue(CSSMutableStyleDeclaration*, int, const String&, bool)
{
    ++entryCalls;
    return false;
}

void CSSParser::parseSelector(const String&, Document*, CSSSelectorList& result)
{
    ++entryCalls;
    result.deleteSelectors();
}

bool CSSParser::parseMediaQuery(MediaList*, const String& text)
{
    ++entryCalls;
    return text.isEmpty();
}
