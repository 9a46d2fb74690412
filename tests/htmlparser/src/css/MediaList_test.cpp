/*
 * Checks how media lists react to edits, how their queries print, and how the table of media
 * feature names behaves over repeated set-up and release. Edits report through an exception code
 * and must leave the list unchanged when they fail. Queries are built directly and appended, so
 * the printing tests do not depend on the parsing of media text.
 */
#include "css/MediaFeatureNames.h"
#include "css/MediaList.h"
#include "css/MediaQuery.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

using csstest::text;

class MediaListTest : public csstest::ObjectModelTest {};

TEST_F(MediaListTest, EditingCodes)
{
    struct Row {
        const char* text;
        ExceptionCode setCode;
        ExceptionCode appendCode;
    } rows[] = {
        { "", 0, 0 },
        { "screen", SYNTAX_ERR, INVALID_CHARACTER_ERR },
        { "   ", SYNTAX_ERR, INVALID_CHARACTER_ERR },
        { "a,,b", SYNTAX_ERR, INVALID_CHARACTER_ERR },
        { ",", SYNTAX_ERR, INVALID_CHARACTER_ERR },
        { ", x", SYNTAX_ERR, INVALID_CHARACTER_ERR },
    };
    // Each list starts with one query, so its length shows the outcome of setting a text: a
    // rejected text leaves 1, while the accepted empty text clears the list to 0.
    for (const Row& row : rows) {
        CountedPtr<MediaList> list = MediaList::create();
        list->appendMediaQuery(std::make_unique<MediaQuery>(MediaQuery::None, "print", std::vector<MediaQueryExpression>()));
        // 99 is a marker that none of the rows expects. It is set again before each call to prove
        // that the code is written on success too, as 0.
        ExceptionCode ec = 99;
        list->setMediaText(row.text, ec);
        EXPECT_EQ(ec, row.setCode) << row.text;
        EXPECT_EQ(list->length(), row.setCode ? 1u : 0u) << row.text;
        ec = 99;
        list->appendMedium(row.text, ec);
        EXPECT_EQ(ec, row.appendCode) << row.text;
        ec = 99;
        list->deleteMedium(row.text, ec);
        EXPECT_EQ(ec, NOT_FOUND_ERR) << row.text;
    }
    CountedPtr<MediaList> empty = MediaList::create();
    EXPECT_EQ(text(empty->mediaText()), "");
    // Past the end the item is a null string, whereas the text of an empty list is empty but not
    // null.
    EXPECT_EQ(text(empty->item(0)), "(null)");
}

TEST_F(MediaListTest, CreationFallsBackToInvalid)
{
    // This creation has no exception code to report through, so a text that yields no query simply
    // leaves an empty list.
    for (const char* mediaText : { "", "screen" }) {
        CountedPtr<MediaList> list = MediaList::create(nullptr, mediaText);
        EXPECT_EQ(list->length(), 0u);
        EXPECT_EQ(text(list->mediaText()), "");
    }
}

TEST_F(MediaListTest, QueryTextsAndLookups)
{
    std::vector<MediaQueryExpression> colour(1);
    colour[0].text = "(color)";
    std::vector<MediaQueryExpression> two(2);
    two[0].text = "(color)";
    two[1].text = "(grid)";
    CountedPtr<MediaList> list = MediaList::create();
    // Media types print in lower case whatever was passed in, so SCREEN comes out as screen.
    list->appendMediaQuery(std::make_unique<MediaQuery>(MediaQuery::Only, "SCREEN", std::vector<MediaQueryExpression>()));
    list->appendMediaQuery(std::make_unique<MediaQuery>(MediaQuery::Not, "print", colour));
    // The type all is left out of the text when there is no restrictor but there are expressions,
    // giving (color) and (grid). With Only in front, as in the next query, it has to stay.
    list->appendMediaQuery(std::make_unique<MediaQuery>(MediaQuery::None, "all", two));
    list->appendMediaQuery(std::make_unique<MediaQuery>(MediaQuery::Only, "all", colour));
    EXPECT_EQ(text(list->mediaText()), "only screen, not print and (color), (color) and (grid), only all and (color)");
    EXPECT_EQ(text(list->item(1)), "not print and (color)");
    EXPECT_EQ(text(list->item(4)), "(null)");
    MediaQuery a(MediaQuery::None, "tv", {});
    MediaQuery b(MediaQuery::None, "TV", {});
    // Equality ignores the case of the media type, in line with the lower-case printing.
    EXPECT_TRUE(a == b);
}

TEST_F(MediaListTest, FeatureNamesAcrossCycles)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        MediaFeatureNames::init();
        const InternedString first = MediaFeatureNames::name(0);
        // A second init without a release between must keep the names as they are; the comparison
        // with first checks that.
        MediaFeatureNames::init();
        EXPECT_EQ(MediaFeatureNames::name(0), first);
        EXPECT_EQ(text(MediaFeatureNames::name(0)), "color");
        EXPECT_EQ(text(MediaFeatureNames::name(8)), "-webkit-device-pixel-ratio");
        EXPECT_EQ(text(MediaFeatureNames::name(MediaFeatureNames::count - 1)), "-webkit-animation");
        EXPECT_EQ(MediaFeatureNames::name(5), InternedString("orientation"));
        // The next pass begins without names, so its init has to build the table again and give
        // the same texts.
        releaseCSSStatics();
        EXPECT_FALSE(MediaFeatureNames::isInitialized());
    }
    EXPECT_EQ(MediaFeatureNames::count, 33u);
}

}  // namespace
