// The HTML document in a page context: its collections and fixed answers, the colour shortcuts,
// open, the prototype's writing methods, the "all" shadow and named access.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dom/Element.h"
#include "html/HTMLDocument.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;
using Reports = std::vector<std::string>;

class HTMLDocumentBindingTest : public PageTest {};

// The first row supplies the one embed and one script that the next row counts. The collections
// are new objects on each read, even for plugins and embeds, which are also distinct from each
// other. Setting designMode has no effect, hence "offoff". The unset linkColor reads as empty
// text, which is why that result ends in a comma.
TEST_F(HTMLDocumentBindingTest, RowsAndStubs) {
    expectCases({
        {"document.write('<body><embed><script></script></body>'); 1", "1",
         {"write|document|<body><embed><script></script></body>"}},
        {"[document.width, document.height, document.embeds.length, document.scripts.length].join()", "0,0,1,1", {}},
        {"document.plugins !== document.embeds && document.embeds !== document.embeds", "true", {}},
        {"const d = document.designMode; document.designMode = 'on'; d + document.designMode", "offoff", {}},
        {"document.activeElement === document.body", "true", {}},
        {"[document.hasFocus(), typeof document.clear(), typeof document.captureEvents(),"
         " typeof document.releaseEvents(), typeof document.close()].join()",
         "false,undefined,undefined,undefined,undefined", {}},
        {"document.bgColor = 'red'; document.fgColor = 'blue'; document.dir = 'rtl'; "
         "[document.bgColor, document.fgColor, document.dir, document.linkColor].join()",
         "red,blue,rtl,", {}},
    });
    // Checks from the native side that the script's bgColor assignment went to the body element's
    // attribute and was not merely kept on the document's wrapper.
    EXPECT_EQ(document->body()->getAttribute("bgcolor"), String("red"));
}

TEST_F(HTMLDocumentBindingTest, CompatModeFollowsTheDoctype) {
    expectCases({{"document.compatMode", "BackCompat", {}}});
    // The fixture's page has no doctype and answers BackCompat, so the strict case uses a second
    // document, written to directly without a script or reports.
    CountedPtr<HTMLDocument> strict = HTMLDocument::create();
    strict->write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\"><p>");
    EXPECT_EQ(strict->compatMode(), String("CSS1Compat"));
}

// With up to two arguments open only returns the document and clears nothing: the p written in the
// first row is still counted afterwards. With three it calls whatever window.open holds at that
// moment, with the window as receiver, and a value that is no function gives a TypeError.
TEST_F(HTMLDocumentBindingTest, OpenWithFewArgumentsAnswersTheDocument) {
    expectCases({
        {"document.write('<p>x</p>'); 1", "1", {"write|document|<p>x</p>"}},
        {"[document.open(), document.open(1), document.open(1, 2)].every(d => d === document)", "true", {}},
        {"document.getElementsByTagName('p').length", "1", {}},
        {"window.open = function (a, b, c) { return [this === window, a, b, c].join('|'); }; document.open(1, 2, 3)",
         "true|1|2|3", {}},
        {"window.open = 5; try { document.open(1, 2, 3); 'no throw' } catch (e) { e.name + ': ' + e.message }",
         "TypeError: open is not a function", {}},
    });
}

// Reaches past the document's own write to the one on its prototype. The joined text is 4 +
// 10000000 + 3 = 10000007 characters, and it is reported in full where the own write would report
// only a size.
TEST_F(HTMLDocumentBindingTest, ThePrototypesWriteHasNoLimit) {
    takeReports();
    EXPECT_EQ(page("Object.getPrototypeOf(document).write.call(document, '<!--', 'a'.repeat(10000000), '-->'); 1"), "1");
    const Reports reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), std::string("write|document|").size() + 10000007);
    expectCases({
        {"Object.getPrototypeOf(document).writeln.call(document, '<i>', 1); document.getElementsByTagName('i').length",
         "1", {"writeln|document|<i>1"}},
    });
}

// The collection reads as undefined and false yet has a length. An assigned value, null included,
// hides it until delete uncovers it again; a further delete finds no shadow and leaves the
// collection as it was.
TEST_F(HTMLDocumentBindingTest, AllAndItsShadow) {
    expectCases({
        {"document.write('<p></p>'); [typeof document.all, !!document.all, document.all.length > 0].join()",
         "undefined,false,true", {"write|document|<p></p>"}},
        {"document.all = 5; document.all", "5", {}},
        {"document.all = null; String(document.all)", "null", {}},
        {"delete document.all; [typeof document.all, document.all.length > 0].join()", "undefined,true", {}},
        {"delete document.all; typeof document.all", "undefined", {}},
    });
}

// One match gives the element, and two give a collection, so x goes from an object to length 2.
// Names win over the document's own members: an image with the id write hides document.write, so
// no row after that one may write. Deleting x does not remove it, because the name comes from the
// markup and not from a stored property.
TEST_F(HTMLDocumentBindingTest, NamedItemsReadAsProperties) {
    expectCases({
        {"typeof document.x", "undefined", {}},
        // Image ids and names are counted; other ids are not.
        {"document.write('<img name=x><p id=p>'); typeof document.x + typeof document.p", "objectundefined",
         {"write|document|<img name=x><p id=p>"}},
        {"document.write('<img id=y>'); document.y.nodeName", "IMG", {"write|document|<img id=y>"}},
        {"document.write('<img id=x>'); document.x.length", "2", {"write|document|<img id=x>"}},
        {"document.write('<img id=write>'); typeof document.write + document.write.nodeName", "objectIMG",
         {"write|document|<img id=write>"}},
        {"document[Symbol.toPrimitive] === undefined && String(document).length > 0", "true", {}},
        {"delete document.x; document.x.length", "2", {}},
    });
}

}  // namespace
}  // namespace WebCore
