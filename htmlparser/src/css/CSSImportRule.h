// An @import rule: its href and media list. No import is ever loaded, so the imported sheet
// stays null.
#pragma once

#include "css/CSSRule.h"

class MediaList;

class CSSImportRule final : public CSSRule {
public:
    // Takes the media list over as its parent; without one makes an empty list of its own.
    static CountedPtr<CSSImportRule> create(StyleBase* parent, const String& href, CountedPtr<MediaList>);
    ~CSSImportRule() override;

    bool isImportRule() const override { return true; }
    unsigned short type() const override { return IMPORT_RULE; }
    String cssText() const override;

    const String& href() const { return m_href; }
    MediaList* media() const { return m_media.get(); }
    CSSStyleSheet* styleSheet() const { return nullptr; }

private:
    CSSImportRule(StyleBase* parent, const String& href, CountedPtr<MediaList>);

    String m_href;
    CountedPtr<MediaList> m_media;
};
