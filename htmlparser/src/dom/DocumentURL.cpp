// The document's URL, location URL, document URI and the base URL they give.
#include "dom/Document.h"

void Document::updateBaseURL()
{
    m_baseURL = ParsedURL(ParsedURL(), m_documentURI);
    if (!m_baseURL.isValid())
        m_baseURL = ParsedURL();
}

// An empty, null or unparsable URL stands for the blank page.
static const ParsedURL& orBlank(const ParsedURL& url)
{
    return url.string().isEmpty() || !url.isValid() ? blankURL() : url;
}

void Document::setURL(const ParsedURL& newURL)
{
    const ParsedURL& url = orBlank(newURL);
    if (url.string() == m_url.string())
        return;
    m_url = url;
    m_documentURI = url.string();
    updateBaseURL();
}

void Document::setLocationURL(const ParsedURL& newURL)
{
    const ParsedURL& url = orBlank(newURL);
    if (url.string() == m_url.string())
        return;
    m_locationURL = url;
    m_url = m_locationURL;
    m_documentURI = url.string();
    updateBaseURL();
}

void Document::setDocumentURI(const String& uri)
{
    m_documentURI = uri;
    updateBaseURL();
}

ParsedURL Document::completeURL(const String& url) const
{
    if (url.isNull())
        return ParsedURL();
    return ParsedURL(m_baseURL, url);
}
