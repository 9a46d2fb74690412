// End to end: the document's style sheets as page scripts change the style elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

std::string alertLine(const std::string& text) {
    return R"({"slot":0,"name":"alert","object":"window","args":[")" + text + R"("]})";
}

// A style element is one sheet however often it is appended, none once it left, and none while
// its parent is outside the document.
TEST(LumoHostStyleSheets, AStyleIsOneSheetWhileInTheDocumentAndNoneOutside) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-candidates.html");
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{alertLine("2,2,2,1,2,1"), alertLine("1,2,1")}));
}

// A style that was appended again and again, then removed, dropped and collected leaves nothing
// behind that the sheet list would read.
TEST(LumoHostStyleSheets, ACollectedStyleLeavesNoSheetBehind) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-candidates-collected.html");
    EXPECT_EQ(reportLines(run), std::vector<std::string>{alertLine("1")});
}

// Long serialised texts come back whole; a sheet's text is parsed again only when it changed
// (rules parsed from it are kept, so a change adds the new text's rules).
TEST(LumoHostStyleSheets, LongTextsSerialiseWholeAndUnchangedTextIsNotParsedAgain) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-long-texts.html");
    EXPECT_EQ(reportLines(run), (std::vector<std::string>{
        alertLine("list true 148888"),
        alertLine("compound true 1"),
        alertLine("media 10000 true"),
        alertLine("font true"),
        alertLine("children 50000,50000,50000,100001"),
    }));
}

}  // namespace
