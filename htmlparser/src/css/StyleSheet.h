// A style sheet: its rules, owner node, href, base URL, title, media list and disabled flag.
#pragma once

#include "css/CSSValue.h"
#include "css/StyleList.h"

class MediaList;
class Node;

class StyleSheet : public StyleList {
public:
    ~StyleSheet() override;

    bool isStyleSheet() const override { return true; }

    virtual String type() const = 0;
    virtual bool isLoading() const = 0;
    virtual void styleSheetChanged() {}
    virtual ParsedURL completeURL(const String& url) const;
    virtual void addSubresourceStyleURLs(CSSSubresourceURLs&) {}
    virtual bool parseString(const String& text, bool strict) = 0;

    Node* ownerNode() const { return m_ownerNode; }
    const String& href() const { return m_href; }
    // The URL the sheet was loaded from, as given at creation.
    const ParsedURL& sheetBaseURL() const { return m_baseURL; }
    const String& title() const { return m_title; }
    void setTitle(const String& title) { m_title = title; }
    MediaList* media() const { return m_media.get(); }
    void setMedia(CountedPtr<MediaList>);
    bool disabled() const { return m_disabled; }
    void setDisabled(bool disabled) { m_disabled = disabled; }
    StyleSheet* parentStyleSheet() const;

protected:
    StyleSheet(Node* ownerNode, const String& href, const ParsedURL& baseURL);
    void forgetOwnerNode() { m_ownerNode = nullptr; }

private:
    Node* m_ownerNode;
    String m_href;
    ParsedURL m_baseURL;
    String m_title;
    CountedPtr<MediaList> m_media;
    bool m_disabled = false;
};
