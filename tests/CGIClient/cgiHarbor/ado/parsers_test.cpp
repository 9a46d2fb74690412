/*
 * Tables of inputs for the connection string and sort criteria parsers, each with the expected
 * verdict and contents. A text without entries is valid for both and gives an empty result. The
 * input itself labels a failing case.
 */
#include <gtest/gtest.h>

#include "ado/connection_string.h"
#include "ado/sort_criteria.h"
#include "os/utf8_conversion.h"

namespace {

using Pairs = std::map<std::u16string, std::u16string>;

TEST(ConnectionString, ParsesPairs) {
    struct Case {
        std::u16string text;
        bool ok;
        Pairs pairs;
    };
    // Keys are folded to lower case, so a=1;A=2 is one key and the later value wins. Quotes of
    // either kind protect semicolons. Empty segments are skipped, but one segment without an
    // equals sign or a key fails the whole text.
    const Case cases[] = {
        {u"Provider=MSPersist;", true, {{u"provider", u"MSPersist"}}},
        {u" Data Source = /tmp/a b.db ;Provider=X", true, {{u"data source", u"/tmp/a b.db"}, {u"provider", u"X"}}},
        {u"a='x;y' ; b=\"say \"\"hi\"\"\"", true, {{u"a", u"x;y"}, {u"b", u"say \"hi\""}}},
        {u"a=1;A=2", true, {{u"a", u"2"}}},
        {u";;a=;", true, {{u"a", u""}}},
        {u"", true, {}},
        {u"novalue", false, {}},
        {u"=value", false, {}},
        {u"a;b=1", false, {}},
        {u"a='open", false, {}},
        {u"a='x' junk", false, {}},
    };
    for (const Case& c : cases) {
        // A successful parse must replace what the map held; a failed one must leave it as it was.
        Pairs pairs = {{u"untouched", u""}};
        EXPECT_EQ(parseConnectionString(c.text, pairs), c.ok) << OS::utf8FromWide(c.text);
        if (c.ok)
            EXPECT_EQ(pairs, c.pairs) << OS::utf8FromWide(c.text);
        else
            EXPECT_EQ(pairs, (Pairs{{u"untouched", u""}})) << OS::utf8FromWide(c.text);
    }
}

TEST(SortCriteria, ParsesFieldsAndDirections) {
    struct Case {
        std::u16string text;
        bool ok;
        std::vector<std::pair<std::u16string, bool>> keys;
    };
    // Direction defaults to ascending, and brackets let a name hold spaces or commas.
    const Case cases[] = {
        {u"name", true, {{u"name", false}}},
        {u"  name DESC , id asc", true, {{u"name", true}, {u"id", false}}},
        {u"[last name] desc,[a,b]", true, {{u"last name", true}, {u"a,b", false}}},
        {u"   ", true, {}},
        {u"name,", false, {}},
        {u",name", false, {}},
        {u"name up", false, {}},
        {u"name asc desc", false, {}},
        {u"[open", false, {}},
        {u"[]", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<SortKey> keys;
        EXPECT_EQ(parseSortCriteria(c.text, keys), c.ok) << OS::utf8FromWide(c.text);
        std::vector<std::pair<std::u16string, bool>> got;
        for (const SortKey& key : keys)
            got.emplace_back(key.field, key.descending);
        // Failing cases list no keys, so a failure after a good first field, as in "name,", must
        // still leave the vector empty.
        EXPECT_EQ(got, c.keys) << OS::utf8FromWide(c.text);
    }
}

}  // namespace
