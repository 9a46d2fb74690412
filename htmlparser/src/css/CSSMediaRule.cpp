/*
 * Holds the rules of an @media block, writes them as text and lets callers insert and delete
 * rules. An edit is checked first and refused through ec; otherwise it changes the rule list and
 * then tells the enclosing style sheet. A refused edit changes nothing and sends no notice.
 */
#include "css/CSSMediaRule.h"

#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaList.h"
#include "dom/StringBuilder.h"

CountedPtr<CSSMediaRule> CSSMediaRule::create(StyleBase* parent, CountedPtr<MediaList> media,
                                              CountedPtr<CSSRuleList> rules)
{
    return adoptRef(new CSSMediaRule(parent, std::move(media), std::move(rules)));
}

CSSMediaRule::CSSMediaRule(StyleBase* parent, CountedPtr<MediaList> media, CountedPtr<CSSRuleList> rules)
    : CSSRule(parent)
    , m_media(std::move(media))
    , m_rules(std::move(rules))
{
}

CSSMediaRule::~CSSMediaRule() = default;

String CSSMediaRule::cssText() const
{
    StringBuilder text;
    text.append(String("@media "));
    if (m_media) {
        text.append(m_media->mediaText());
        text.append(' ');
    }
    text.append(String("{ \n"));
    const String indent("  ");
    // Without a rule list the loop does not start and the block is written empty.
    for (unsigned i = 0; m_rules && i < m_rules->length(); ++i) {
        text.append(indent);
        text.append(m_rules->item(i)->cssText());
        text.append('\n');
    }
    text.append('}');
    return text.toString();
}

void CSSMediaRule::notifySheet()
{
    // A rule that belongs to no sheet has nobody to tell.
    if (StyleSheet* sheet = stylesheet())
        sheet->styleSheetChanged();
}

// ec is written only on refusal, so the caller has to clear it beforehand.
unsigned CSSMediaRule::insertRule(const String& ruleText, unsigned index, ExceptionCode& ec)
{
    // An index equal to the length is allowed and appends: with two rules, 2 is accepted and 3
    // refused.
    if (!m_rules || index > m_rules->length()) {
        ec = INDEX_SIZE_ERR;
        return 0;
    }
    CSSParser parser(useStrictParsing());
    CountedPtr<CSSRule> rule = parser.parseRule(parentStyleSheet(), ruleText);
    if (!rule) {
        ec = SYNTAX_ERR;
        return 0;
    }
    // The text parsed correctly but an @import cannot stand inside a media block, hence a
    // different error from the one above.
    if (rule->isImportRule()) {
        ec = HIERARCHY_REQUEST_ERR;
        return 0;
    }
    // Done before the insertion, so that the list does not hold a rule whose parent is something
    // else.
    rule->setParent(this);
    unsigned inserted = m_rules->insertRule(rule, index);
    notifySheet();
    return inserted;
}

void CSSMediaRule::deleteRule(unsigned index, ExceptionCode& ec)
{
    // Unlike in insertRule, an index equal to the length is refused, since no rule stands there.
    if (!m_rules || index >= m_rules->length()) {
        ec = INDEX_SIZE_ERR;
        return;
    }
    m_rules->deleteRule(index);
    notifySheet();
}
