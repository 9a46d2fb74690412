/*
 * Stores what a sheet was created with and resolves URLs against baseURL(), which can come from a
 * parent sheet or the owner's document when m_baseURL is null.
 */
#include "css/StyleSheet.h"

#include "css/MediaList.h"

StyleSheet::StyleSheet(Node* ownerNode, const String& href, const ParsedURL& baseURL)
    : m_ownerNode(ownerNode)
    , m_href(href)
    , m_baseURL(baseURL)
{
}

StyleSheet::~StyleSheet() = default;

ParsedURL StyleSheet::completeURL(const String& url) const
{
    if (url.isNull())
        return ParsedURL();
    return ParsedURL(baseURL(), url);
}

void StyleSheet::setMedia(CountedPtr<MediaList> media)
{
    m_media = std::move(media);
}

StyleSheet* StyleSheet::parentStyleSheet() const
{
    // Looks one level up only, so a sheet whose parent is a rule gets null.
    StyleBase* up = parent();
    return up && up->isStyleSheet() ? static_cast<StyleSheet*>(up) : nullptr;
}
