// The anchor element: the clicked mark a script's click sets, and the URL parts of "href".
#pragma once

#include "html/HTMLElement.h"
#include "platform/ParsedURL.h"

class HTMLAnchorElement : public HTMLElement {
public:
    HTMLAnchorElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }
    String target() const override { return getAttributeQName(HTMLNames::targetAttr()); }

    void setClicked() { m_clicked = true; }
    void clearClicked() { m_clicked = false; }
    bool isClicked() const { return m_clicked; }

    // "href" completed against the base URL; the default, invalid URL without the attribute.
    ParsedURL hrefURL() const;
    String hash() const;
    String host() const;
    String hostname() const;
    String pathname() const;
    // "0" when the URL has no port.
    String port() const;
    String protocol() const;
    String search() const;
    // Null without "href".
    String toString() const;

private:
    bool m_clicked = false;
};
