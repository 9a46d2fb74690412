// The media queries of an @media rule, an @import rule or a sheet, edited as text. Every
// parse goes through the parser's media-query entry point.
#pragma once

#include <memory>

#include "css/StyleBase.h"
#include "dom/ExceptionCode.h"
#include <vector>

class MediaQuery;

class MediaList final : public StyleBase {
public:
    static CountedPtr<MediaList> create() { return adoptRef(new MediaList(nullptr)); }
    // Sets the text; when that fails, the text "invalid", keeping whatever results.
    static CountedPtr<MediaList> create(StyleBase* parent, const String& mediaText);
    ~MediaList() override;

    String mediaText() const;
    void setMediaText(const String& text, ExceptionCode&);
    // The text of the query at index; the null String past the end.
    String item(unsigned index) const;
    unsigned length() const { return static_cast<unsigned>(m_queries.size()); }
    void appendMedium(const String& medium, ExceptionCode&);
    void deleteMedium(const String& medium, ExceptionCode&);
    void appendMediaQuery(std::unique_ptr<MediaQuery>);

private:
    explicit MediaList(StyleBase* parent);
    void notifyChanged();

    std::vector<std::unique_ptr<MediaQuery>> m_queries;
};
