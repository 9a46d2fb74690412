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

class DocumentBindingTest : public PageTest {};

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

TEST_F(DocumentBindingTest, BodyIsMadeOnceAndCannotBeSet) {
    expectCases({
        {"document.write('<p>'); document.body === document.body && document.body !== null", "true",
         {"write|document|<p>"}},
        {"document.documentElement !== null && document.documentElement === document.documentElement", "true", {}},
        {"const b = document.body; try { document.body = 1; 'set' } catch (e) { String(e) + (document.body === b) }",
         "undefinedtrue", {}},
    });
}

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

TEST_F(DocumentBindingTest, GetElementByIdReportsEveryLookup) {
    expectCases({
        {"String(document.getElementById('x'))", "null", {"getElementById|document|x"}},
        {"document.write('<div id=q></div>'); document.getElementById('q') !== null", "true",
         {"write|document|<div id=q></div>", "getElementById|document|q"}},
        {"String(document.getElementById())", "null", {"getElementById|document|undefined"}},
    });
}

TEST_F(DocumentBindingTest, WriteReportsItsText) {
    expectCases({
        {"document.write(); 1", "1", {"write|document|"}},
        {"document.write('a', 1, null); 1", "1", {"write|document|a1null"}},
        {"document.write('\\u00e9\\n'); 1", "1", {"write|document|??"}},
        {"document.writeln('b'); 1", "1", {"writeln|document|b"}},
        {"document.write === document.write", "false", {}},
        {"document.write = 5; typeof document.write", "function", {}},
        {"const w = document.write; w('<p></p>'); 1", "1", {"write|document|<p></p>"}},
    });
}

TEST_F(DocumentBindingTest, WriteLimitBoundary) {
    takeReports();
    EXPECT_EQ(page("document.write('<!--' + 'a'.repeat(9999999 - 7) + '-->'); 1"), "1");
    Reports reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), std::string("write|document|").size() + 9999999);
    EXPECT_EQ(page("document.write('a'.repeat(5000000), 'b'.repeat(5000000)); 1"), "1");
    EXPECT_EQ(takeReports(), Reports({"write|document|BigContentSize|size=10000000"}));
    EXPECT_EQ(page("document.writeln('<!--' + 'a'.repeat(10000000) + '-->'); 1"), "1");
    reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), std::string("writeln|document|").size() + 10000007);
}

TEST_F(DocumentBindingTest, AThrowingArgumentWritesTheEmptyString) {
    expectCases({
        {"try { document.write({toString() { throw 1; }}, 'x'); 'no throw' } catch (e) { String(e) }", "no throw",
         {"write|document|x"}},
    });
}

}  // namespace
}  // namespace WebCore
