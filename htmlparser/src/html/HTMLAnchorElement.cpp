/*
 * Derives the parts of a link from its href attribute. Each getter resolves the URL afresh through
 * hrefURL(), so no result is kept here that a changed attribute could make stale.
 */
#include "html/HTMLAnchorElement.h"

#include "dom/Document.h"

namespace {

String prefixedUnlessEmpty(const char* prefix, const String& part)
{
    // Keeps a lone "#" or "?" from being returned when the part is empty.
    return part.isEmpty() ? String("") : prefix + part;
}

}  // namespace

ParsedURL HTMLAnchorElement::hrefURL() const
{
    const InternedString& href = getAttributeQName(HTMLNames::hrefAttr());
    // Only a missing attribute gives the default URL; an empty href is still completed by the
    // document.
    if (href.isNull())
        return ParsedURL();
    return document()->completeURL(href.string());
}

String HTMLAnchorElement::hash() const
{
    return prefixedUnlessEmpty("#", hrefURL().fragmentIdentifier());
}

String HTMLAnchorElement::host() const
{
    ParsedURL url = hrefURL();
    // Port 0 counts as none; 8080 adds ":8080" to the host.
    if (!url.port())
        return url.host();
    return url.host() + ":" + String::number(url.port());
}

String HTMLAnchorElement::hostname() const
{
    return hrefURL().host();
}

String HTMLAnchorElement::pathname() const
{
    return hrefURL().path();
}

String HTMLAnchorElement::port() const
{
    return String::number(hrefURL().port());
}

String HTMLAnchorElement::protocol() const
{
    return hrefURL().protocol() + ":";
}

String HTMLAnchorElement::search() const
{
    return prefixedUnlessEmpty("?", hrefURL().query());
}

String HTMLAnchorElement::toString() const
{
    return hrefURL().string();
}
