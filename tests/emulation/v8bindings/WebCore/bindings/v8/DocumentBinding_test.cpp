// The document in a page context: fixed answers, the createElement and getElementById reports,
// and document.write / writeln with their reports and the write limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dom/Document.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;
using Reports = std::vector<std::string>;

// A row holds a script, the text its result must give, and the reports it must leave behind. The
// rows of one list run in order on the same page, so a row can rely on markup or values set by an
// earlier one.
class DocumentBindingTest : public PageTest {};

// Array join turns both null and undefined into empty text, so ',,' stands for three such answers
// without telling which is which; rows that care use String or typeof. Where a call must throw,
// the expected "undefined" is the thrown value itself, since String(e) of an Error would carry a
// name and message, and a call that returned would give "no throw".
TEST_F(DocumentBindingTest, FixedAnswers) {
    expectCases({
        {"String(document.readyState)", "undefined", {}},
        {"document.cookie === ''", "true", {}},
        {"document.cookie = 'a=1'; document.cookie === ''", "true", {}},
        {"Object.keys(document).indexOf('write')", "-1", {}},
        {"[document.xmlEncoding, document.defaultView, document.preferredStylesheetSet].join() === ',,'", "true", {}},
        {"String(document.xmlStandalone) + typeof document.defaultCharset", "falseundefined", {}},
        {"document.domain + document.lastModified + document.referrer", "", {}},
        {"[document.execCommand(), document.queryCommandEnabled(), document.queryCommandState()].join()",
         "true,false,true", {}},
        {"[document.querySelector('p'), document.createTreeWalker(document), document.importNode()].join() === ',,'",
         "true", {}},
        {"try { document.evaluate('x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"try { document.getCSSCanvasContext(); 'no throw' } catch (e) { String(e) }", "undefined", {}},
    });
}

// Setters differ and the rows pin each kind down. The title is stored, with null becoming empty
// text; documentURI is stored as given; domain takes the assignment and still reads empty;
// assigning location leaves URL as it was. Collections such as links give a new object on each
// read, while styleSheets gives the same one. Event attributes given a function or a number still
// read as null, and they stay out of Object.keys.
TEST_F(DocumentBindingTest, AttributeRows) {
    expectCases({
        {"[document.implementation, document.implementation, document.doctype, document.inputEncoding].join() === ',,,'",
         "true", {}},
        {"[typeof document.charset, document.characterSet, document.documentURI].join()", "undefined,,", {}},
        {"document.title = 'T'; document.title + typeof document.title", "Tstring", {}},
        {"document.title = null; JSON.stringify(document.title)", "\"\"", {}},
        {"document.domain = 'example.com'; JSON.stringify(document.domain)", "\"\"", {}},
        {"document.documentURI = 'http://a/b'; document.documentURI", "http://a/b", {}},
        {"document.location === window.location && document.location !== null", "true", {}},
        {"const u = document.URL; document.location = 'http://elsewhere/'; document.URL === u", "true", {}},
        {"Object.prototype.toString.call(document.images) + document.forms.length", "[object HTMLCollection]0", {}},
        {"document.links !== document.links && document.anchors.length === 0 && document.applets.length === 0", "true",
         {}},
        {"const s = document.styleSheets; s === document.styleSheets && Object.prototype.toString.call(s)",
         "[object StyleSheetList]", {}},
        {"document.onload = function () {}; document.onload", "null", {}},
        {"document.onclick = 1; [document.onclick, document.onselectstart].join() === ','", "true", {}},
        {"Object.keys(document).filter(k => k.startsWith('on')).length", "0", {}},
    });
}

// Order matters here. The first row writes the one p element that the five lookups then count, and
// the later adoptNode row takes that p out of the tree, leaving its parentNode null, so the counts
// have to come first. Text arguments go through plain string conversion: createTextNode(null)
// holds "null" and createComment() holds "undefined", which join to "nullundefined". Names that
// cannot be used, such as '1x' or a prefixed name without a namespace, throw undefined.
TEST_F(DocumentBindingTest, MethodRows) {
    expectCases({
        {"document.write('<p class=c name=n>x</p>'); 1", "1", {"write|document|<p class=c name=n>x</p>"}},
        {"[document.getElementsByTagName('p').length, document.getElementsByTagNameNS('*', 'P').length,"
         " document.getElementsByName('n').length, document.getElementsByClassName('c').length,"
         " document.querySelectorAll('p.c').length].join()",
         "1,1,1,1,1", {}},
        {"try { document.querySelectorAll(''); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"document.createTextNode(null).nodeValue + document.createComment().nodeValue", "nullundefined", {}},
        {"document.createDocumentFragment().nodeType", "11", {}},
        {"document.createAttribute('x').nodeType", "2", {}},
        {"try { document.createAttribute('1x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"try { document.createCDATASection('x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"try { document.createEntityReference('x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"document.createElementNS('http://www.w3.org/1999/xhtml', 'p').nodeType", "1", {}},
        {"try { document.createElementNS(null, 'xml:x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"try { document.createAttributeNS(null, 'xml:x'); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"[document.importNode(document.body, true), document.importNode({}), document.createTreeWalker(1)].join()"
         " === ',,'",
         "true", {}},
        {"try { document.adoptNode({}); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"try { document.adoptNode(); 'no throw' } catch (e) { String(e) }", "undefined", {}},
        {"const p = document.getElementsByTagName('p')[0]; document.adoptNode(p) === p && p.parentNode", "null", {}},
        {"[document.createEvent('x'), document.createRange(), document.elementFromPoint(1, 1),"
         " document.getSelection(), document.createProcessingInstruction('a', 'b')].join() === ',,,,'",
         "true", {}},
        {"[document.createStyleSheet(), document.queryCommandIndeterm(), document.queryCommandSupported(),"
         " document.queryCommandValue()].join()",
         "true,true,false,false", {}},
    });
}

// Reading body or documentElement twice must give the identical object, or scripts comparing nodes
// would break. Assigning body throws undefined and leaves the old body in place, so the last row
// joins "undefined" and "true".
TEST_F(DocumentBindingTest, BodyIsMadeOnceAndCannotBeSet) {
    expectCases({
        {"document.write('<p>'); document.body === document.body && document.body !== null", "true",
         {"write|document|<p>"}},
        {"document.documentElement !== null && document.documentElement === document.documentElement", "true", {}},
        {"const b = document.body; try { document.body = 1; 'set' } catch (e) { String(e) + (document.body === b) }",
         "undefinedtrue", {}},
    });
}

// The reported name is lower-cased, so 'SCRIPT' is reported as script. The whole name has to
// match: 'scripts' makes an element but no report, just like div. A missing argument still makes
// an element, whereas an explicit null throws undefined, so the two must not be folded into one
// case.
TEST_F(DocumentBindingTest, CreateElementReportsLoadingKinds) {
    expectCases({
        {"document.createElement('SCRIPT') !== null", "true", {"createElement|document|script"}},
        {"document.createElement('Style') !== null", "true", {"createElement|document|style"}},
        {"document.createElement('iframe') !== null", "true", {"createElement|document|iframe"}},
        {"document.createElement('div') !== null", "true", {}},
        {"document.createElement('scripts') !== null", "true", {}},
        {"document.createElement() !== null", "true", {}},
        {"try { document.createElement(null); 'no throw' } catch (e) { String(e) }", "undefined", {}},
    });
}

// A report is made whether or not the element exists, and it carries the id after string
// conversion, which is why a call without arguments reports the text "undefined" and answers null.
TEST_F(DocumentBindingTest, GetElementByIdReportsEveryLookup) {
    expectCases({
        {"String(document.getElementById('x'))", "null", {"getElementById|document|x"}},
        {"document.write('<div id=q></div>'); document.getElementById('q') !== null", "true",
         {"write|document|<div id=q></div>", "getElementById|document|q"}},
        {"String(document.getElementById())", "null", {"getElementById|document|undefined"}},
    });
}

// Arguments are converted and joined without a separator, so 'a', 1, null reports a1null, and no
// arguments report empty text. In the report, the accented letter and the newline each become one
// question mark, giving two. The writeln report carries no added line end. Both functions are the
// same object on each read, ignore assignment, and work when called without the document as
// receiver, as the last row does through w.
TEST_F(DocumentBindingTest, WriteReportsItsText) {
    expectCases({
        {"document.write(); 1", "1", {"write|document|"}},
        {"document.write('a', 1, null); 1", "1", {"write|document|a1null"}},
        {"document.write('\\u00e9\\n'); 1", "1", {"write|document|??"}},
        {"document.writeln('b'); 1", "1", {"writeln|document|b"}},
        {"[document.write === document.write, document.writeln === document.writeln,"
         " document.write !== document.writeln, Object.keys(document).indexOf('write')].join()",
         "true,true,true,-1", {}},
        {"document.write = 5; typeof document.write", "function", {}},
        {"const w = document.write; w('<p></p>'); 1", "1", {"write|document|<p></p>"}},
    });
}

TEST_F(DocumentBindingTest, WriteLimitBoundary) {
    // Empties the list first, so that the single report expected after each script can only come
    // from that script.
    takeReports();
    // The comment marks take 4 + 3 = 7 characters, so the text is 9999999 long, one short of ten
    // million, and is still reported in full.
    EXPECT_EQ(page("document.write('<!--' + 'a'.repeat(9999999 - 7) + '-->'); 1"), "1");
    Reports reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), std::string("write|document|").size() + 9999999);
    // Neither argument reaches the limit alone; the size is taken from the joined text, 5000000 +
    // 5000000 = 10000000. At exactly that size the report carries the length in place of the text.
    EXPECT_EQ(page("document.write('a'.repeat(5000000), 'b'.repeat(5000000)); 1"), "1");
    EXPECT_EQ(takeReports(), Reports({"write|document|BigContentSize|size=10000000"}));
    // The limit does not apply to writeln: 10000000 letters plus the 7 characters of the comment
    // marks are reported whole, as 10000007.
    EXPECT_EQ(page("document.writeln('<!--' + 'a'.repeat(10000000) + '-->'); 1"), "1");
    reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), std::string("writeln|document|").size() + 10000007);
}

// A throwing toString counts as empty text for that argument alone. The exception does not reach
// the script, and the remaining argument is still written, so the report is just x.
TEST_F(DocumentBindingTest, AThrowingArgumentWritesTheEmptyString) {
    expectCases({
        {"try { document.write({toString() { throw 1; }}, 'x'); 'no throw' } catch (e) { String(e) }", "no throw",
         {"write|document|x"}},
    });
}

}  // namespace
}  // namespace WebCore
