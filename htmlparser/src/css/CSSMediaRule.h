// An @media rule: its media list and its own rule list.
#pragma once

#include "css/CSSRule.h"
#include "dom/ExceptionCode.h"

class CSSRuleList;
class MediaList;

class CSSMediaRule final : public CSSRule {
public:
    // Takes both over and changes no parent link.
    static CountedPtr<CSSMediaRule> create(StyleBase* parent, CountedPtr<MediaList>, CountedPtr<CSSRuleList>);
    ~CSSMediaRule() override;

    bool isMediaRule() const override { return true; }
    unsigned short type() const override { return MEDIA_RULE; }
    String cssText() const override;

    MediaList* media() const { return m_media.get(); }
    CSSRuleList* cssRules() const { return m_rules.get(); }
    unsigned insertRule(const String& rule, unsigned index, ExceptionCode&);
    void deleteRule(unsigned index, ExceptionCode&);

private:
    CSSMediaRule(StyleBase* parent, CountedPtr<MediaList>, CountedPtr<CSSRuleList>);
    void notifySheet();

    CountedPtr<MediaList> m_media;
    CountedPtr<CSSRuleList> m_rules;
};
