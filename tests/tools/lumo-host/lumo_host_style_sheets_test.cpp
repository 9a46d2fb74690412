// End to end: the document's style sheets as page scripts change the style elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

const std::string pages = LUMO_HOST_PAGES;

// A style element is one sheet however often it is appended, none once it left, and none while
// its parent is outside the document (a box a script made, until the box replaced a child).
TEST(LumoHostStyleSheets, AStyleIsOneSheetWhileInTheDocumentAndNoneOutside) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-candidates.html");
    EXPECT_EQ(lumohosttest::alertTexts(run), (std::vector<std::string>{"2,2,2,1,2,1", "1,2,1"}));
}

// A style is a sheet exactly when its parent's chain reaches the document, whatever road put the
// parent there (the tree builder's repairs, appendChild, insertBefore and innerHTML leave it
// unflagged) and whatever road put the style there or took it out with an ancestor (most send the
// style no notice); the sheets are listed in document order.
TEST(LumoHostStyleSheets, AStyleWhoseParentChainReachesTheDocumentIsASheet) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-parent-roads.html");
    EXPECT_EQ(lumohosttest::alertTexts(run), (std::vector<std::string>{
        "parsed:1 repaired:1 appended:1 inserted:1 chain:1 innerHTML:1 moved:1 replaced:1 body:1 head:1 "
        "detached:0 in-detached:0 removed:0 emptied:0 fragment:0",
        "left 1",
        "parser-repaired:1 insertBefore:1 insertBefore-in-box:1 box-appended:1 box-inserted:1 innerHTML-in-box:1 "
        "innerHTML-over-children:1 ancestor-removed:0 ancestor-emptied:0 ancestor-moved-out:0 ancestor-replaced:0",
        "p.head p.repaired p.parsed p.inserted p.insertBefore p.box-inserted p.innerHTML p.replaced "
        "p.parsed-repaired p.appended p.chain p.moved p.body p.insertBefore-in-box p.box-appended "
        "p.innerHTML-in-box p.innerHTML-over-children",
    }));
}

// Appended again, a style makes its sheet anew from its current text, losing the rules of earlier
// texts and every edit; a sheet holding just its text's rules stays (its text is not parsed again).
// So does a style back in the document by a road that sends it no notice, and one insertBefore
// puts back (which makes its sheet anew as it enters).
TEST(LumoHostStyleSheets, AStyleAppendedAgainMakesItsSheetAnewFromItsText) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-reappend.html");
    EXPECT_EQ(lumohosttest::alertTexts(run), (std::vector<std::string>{
        "unchanged: a { color: 77; } => a { color: 77; } (kept)",
        "text-read: a { color: 77; } b { color: 67; } => b { color: 67; }",
        "text-added: a { color: 77; } a { color: 77; } b { color: 67; } => a { color: 77; } b { color: 67; }",
        "insertRule: a { color: 77; } i { color: 77; } => a { color: 77; }",
        "deleteRule:  => a { color: 77; }",
        "declaration: a { color: 67; } => a { color: 77; }",
        "removed-property: a { } => a { color: 77; }",
        "kept-text: a { color: 77; } kept blue => a { color: 77; }",
        "media-rule: @media { } => @media { a { color: 77; } }",
        "disabled: a { color: 77; } => a { color: 77; }",
        "box/unchanged: a { color: 77; } => a { color: 77; } (kept)",
        "box/text-read: a { color: 77; } b { color: 67; } => b { color: 67; }",
        "box/text-added: a { color: 77; } a { color: 77; } b { color: 67; } => a { color: 77; } b { color: 67; }",
        "box/insertRule: a { color: 77; } i { color: 77; } => a { color: 77; }",
        "insertBefore/unchanged: a { color: 77; } => a { color: 77; }",
        "insertBefore/text-read: a { color: 77; } b { color: 67; } => b { color: 67; }",
        "insertBefore/text-added: a { color: 77; } a { color: 77; } b { color: 67; } => a { color: 77; } b { color: 67; }",
        "insertBefore/insertRule: a { color: 77; } i { color: 77; } => a { color: 77; }",
    }));
    // In quirks mode the element's own parse is not strict, the document's rebuild is; a style a
    // script appended or inserted parses its own way, one entering inside another node does not.
    RUN_PAGE(quirks, "--quiet-log 5 " + pages + "/style-reappend-quirks.html");
    EXPECT_EQ(lumohosttest::alertTexts(quirks), (std::vector<std::string>{
        "p { } / p { width: 10px; } / p { width: 10px; }",
        "appended p { width: 10px; } / inserted p { width: 10px; } / in-box p { }",
    }));
}

// Long serialised texts come back whole; a sheet's text is parsed again only when it changed
// (rules parsed from it are kept, so a change adds the new text's rules).
TEST(LumoHostStyleSheets, LongTextsSerialiseWholeAndUnchangedTextIsNotParsedAgain) {
    RUN_PAGE(run, "--quiet-log 5 " + pages + "/style-long-texts.html");
    EXPECT_EQ(lumohosttest::alertTexts(run), (std::vector<std::string>{
        "list true 54888",
        "compound true 1",
        "media 4000 true",
        "font true",
        "children 5000,5000,5000,10001",
    }));
}

}  // namespace
