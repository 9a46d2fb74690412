// End to end: answers that come from a cache or a search shortcut are those of the plain walk
// they stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

const std::string pages = LUMO_HOST_PAGES;

// A detached attribute's child list, read while empty (by index, or by item), sees the text its
// value brings by every road: the length, the index and item. A detached element's outerHTML and
// innerHTML are those of the first element of the document it is equal to, also when two of its
// attributes (or of an element below it) share a local name, with a map searched in turn and with
// an indexed one. Asked on the element whose "a" differs from its p:a, isEqualNode is false and
// nothing is found: such an element is equal to no element, and in the document not even to itself.
// A class list made in quirks mode folds "A" to "a"; one of the same string made after the mode
// turned strict does not, and finds its "A" element whatever the first one's walk past its end found.
TEST(LumoHostCachedAnswers, ListsAndSearchesAnswerAsThePlainWalk) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/cached-answers.html");
    const std::string eleven = R"(p:a=\"1\" n1=\"v\" n2=\"v\" n3=\"v\" n4=\"v\" n5=\"v\" n6=\"v\" n7=\"v\" n8=\"v\" n9=\"v\" a=\"2\")";
    EXPECT_EQ(lumohosttest::alertTexts(run), (std::vector<std::string>{
        "child list, value: 1,text abc,text abc",
        "child list, nodeValue: 1,text abc,text abc",
        "child list, textContent: 1,text abc,text abc",
        "child list, removed and set again: 1,text abc,text abc",
        "child list, cloned: 1,text abc,text abc",
        "child list, value, read by item: 1,text abc,text abc",
        R"(equal element, 2 attributes: true,<b p:a=\"1\" a=\"2\">in</b>,in)",
        "equal element, 11 attributes: true,<b " + eleven + ">in</b>,in",
        R"(equal element, below, 2 attributes: true,<i><b p:a=\"1\" a=\"2\">in</b></i>,<b p:a=\"1\" a=\"2\">in</b>)",
        "equal element, below, 11 attributes: true,<i><b " + eleven + ">in</b></i>,<b " + eleven + ">in</b>",
        "equal element, asked the other way: false,,",
        R"(in the document, a=\"1\": true,<b p:a=\"1\" a=\"1\">in</b>,in)",
        R"(in the document, a=\"2\": false,,)",
        "class lists, BackCompat then CSS1Compat: P,P",
    }));
}

}  // namespace
