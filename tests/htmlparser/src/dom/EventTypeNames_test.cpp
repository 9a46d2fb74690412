/*
 * Checks the shared table of event type names: how many there are, that no two are alike, where
 * some of them stand, and that interning the same text leads to the same string body. Comparisons
 * by body pointer test identity, and comparisons with a literal test the text.
 */
#include <gtest/gtest.h>

#include <set>

#include "DomTestSupport.h"
#include "dom/EventTypeNames.h"

using namespace domtest;

namespace {

class EventTypeNamesTest : public DomTest {};

TEST_F(EventTypeNamesTest, NinetyThreeDistinctNamesInTableOrder)
{
    const EventTypeNames& names = eventTypeNames();
    ASSERT_EQ(EventTypeNames::count, 93);
    std::set<StringData*> bodies;
    // Equal interned names share one body, so a repeated name would leave the set smaller than 93.
    for (unsigned i = 0; i < EventTypeNames::count; ++i)
        bodies.insert(names.at(i).impl());
    EXPECT_EQ(bodies.size(), 93u);
    EXPECT_TRUE(names.at(0) == "abort");
    EXPECT_TRUE(names.at(9) == "click");
    EXPECT_TRUE(names.at(92) == "webkitTransitionEnd");
    EXPECT_TRUE(names.textInputEvent() == "textInput");
    EXPECT_TRUE(names.DOMContentLoadedEvent() == "DOMContentLoaded");
}

TEST_F(EventTypeNamesTest, InterningTheTextFindsTheSameBody)
{
    EXPECT_EQ(InternedString("click").impl(), eventTypeNames().clickEvent().impl());
    // Interning keeps case apart: "textinput" gets another body than "textInput".
    EXPECT_NE(InternedString("textinput").impl(), eventTypeNames().textInputEvent().impl());
}

TEST_F(EventTypeNamesTest, NamesLiveUntilTheRecordGoes)
{
    StringData* progress = eventTypeNames().progressEvent().impl();
    releaseStatics();
    EXPECT_TRUE(eventTypeNames().progressEvent() == "progress");
    EXPECT_EQ(InternedString("progress").impl(), progress);
}

}  // namespace
