/*
 * Edits a list of media queries through their text. Text is handed to the CSS parser, which fills
 * the list it is given; replacing and deleting parse into a scratch list first, while
 * appendMedium() parses straight into this one. The text-editing calls report through ec, 0
 * meaning success, and after a change notify the nearest enclosing style sheet.
 */
#include "css/MediaList.h"

#include "css/CSSParser.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaQuery.h"

CountedPtr<MediaList> MediaList::create(StyleBase* parent, const String& mediaText)
{
    CountedPtr<MediaList> list = adoptRef(new MediaList(parent));
    ExceptionCode ec = 0;
    list->setMediaText(mediaText, ec);
    if (ec) {
        ec = 0;
        list->setMediaText("invalid", ec);
    }
    return list;
}

MediaList::MediaList(StyleBase* parent)
    : StyleBase(parent)
{
}

MediaList::~MediaList() = default;

void MediaList::notifyChanged()
{
    // Stops at the first style sheet up the parent chain. A list without a parent, such as the
    // scratch lists below, notifies nobody.
    for (StyleBase* object = parent(); object; object = object->parent()) {
        if (object->isCSSStyleSheet()) {
            static_cast<CSSStyleSheet*>(object)->styleSheetChanged();
            return;
        }
    }
}

String MediaList::mediaText() const
{
    String text("");
    for (size_t i = 0; i < m_queries.size(); ++i) {
        if (i)
            text.append(", ");
        text.append(m_queries[i]->cssText());
    }
    return text;
}

String MediaList::item(unsigned index) const
{
    return index < length() ? m_queries[index]->cssText() : String();
}

void MediaList::setMediaText(const String& text, ExceptionCode& ec)
{
    // Parsing goes into a scratch list, so an error at any medium returns with the present queries
    // untouched.
    CountedPtr<MediaList> parsed = create();
    CSSParser parser(true);
    // Each medium between commas (empty pieces skipped) is parsed as it is found: a text of many
    // media costs no more than the media read up to the first that fails.
    bool anyPiece = false;
    for (unsigned start = 0; start < text.length();) {
        const int comma = text.find(u',', static_cast<int>(start));
        const unsigned end = comma < 0 ? text.length() : static_cast<unsigned>(comma);
        // For "screen,,print" the pieces are 0 to 6, an empty one at 7 that is skipped, and 8 to
        // 13. A piece of spaces alone is not empty here, so "screen, ,print" fails at the stripped
        // test.
        if (end > start) {
            anyPiece = true;
            const String medium = text.substring(start, end - start).stripWhiteSpace();
            if (medium.isEmpty() || !parser.parseMediaQuery(parsed.get(), medium)) {
                ec = SYNTAX_ERR;
                return;
            }
        }
        start = end + 1;
    }
    // Without any piece the text was either empty or only commas. Empty text succeeds and clears
    // the list; "," is an error.
    if (!anyPiece && !text.stripWhiteSpace().isEmpty()) {
        ec = SYNTAX_ERR;
        return;
    }
    ec = 0;
    m_queries = std::move(parsed->m_queries);
    notifyChanged();
}

void MediaList::appendMedium(const String& medium, ExceptionCode& ec)
{
    // The error is set first and cleared only after the parser accepts the medium.
    ec = INVALID_CHARACTER_ERR;
    CSSParser parser(true);
    if (!parser.parseMediaQuery(this, medium))
        return;
    ec = 0;
    notifyChanged();
}

void MediaList::deleteMedium(const String& medium, ExceptionCode& ec)
{
    // The medium is parsed so that both sides compare in printed form: "SCREEN" finds a query
    // printed as "screen", because the media type is kept in lower case.
    CountedPtr<MediaList> parsed = create();
    CSSParser parser(true);
    bool parsedOK = parser.parseMediaQuery(parsed.get(), medium);
    ec = NOT_FOUND_ERR;
    if (!parsedOK || parsed->m_queries.empty())
        return;
    // Refers to text kept inside the scratch query, which stays alive until the function returns.
    const String& target = parsed->m_queries.front()->cssText();
    for (size_t i = 0; i < m_queries.size(); ++i) {
        if (m_queries[i]->cssText() == target) {
            // Only the first match goes; a duplicate further on stays. Returning at once also
            // avoids going on with shifted indexes.
            m_queries.erase(m_queries.begin() + i);
            ec = 0;
            notifyChanged();
            return;
        }
    }
}

// Takes ownership of the query, ignores null, and sends no change notice.
void MediaList::appendMediaQuery(std::unique_ptr<MediaQuery> query)
{
    if (query)
        m_queries.push_back(std::move(query));
}
