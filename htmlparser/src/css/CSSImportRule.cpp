/*
 * Builds an @import rule from an address and a media list and writes both back as text.
 */
#include "css/CSSImportRule.h"

#include "css/MediaList.h"

CountedPtr<CSSImportRule> CSSImportRule::create(StyleBase* parent, const String& href, CountedPtr<MediaList> media)
{
    return adoptRef(new CSSImportRule(parent, href, std::move(media)));
}

CSSImportRule::CSSImportRule(StyleBase* parent, const String& href, CountedPtr<MediaList> media)
    : CSSRule(parent)
    , m_href(href)
    , m_media(std::move(media))
{
    // A list made before the rule existed gets its parent link here.
    if (m_media)
        m_media->setParent(this);
    else
        m_media = MediaList::create(this, String(""));
}

CSSImportRule::~CSSImportRule() = default;

String CSSImportRule::cssText() const
{
    String text("@import url(\"");
    text.append(m_href);
    text.append("\")");
    if (m_media) {
        // Written even if the media text is empty, which leaves a space before the semicolon.
        text.append(' ');
        text.append(m_media->mediaText());
    }
    text.append(';');
    return text;
}
