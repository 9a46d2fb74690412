// The window's location, navigator, screen and history in a page context.
#include <gtest/gtest.h>

#include <string>

#include "dom/Document.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;

// One expression and the text expected for it. The comparison is textual, so a boolean is written
// as "true" and a number as its digits.
struct Row {
    const char* expression;
    const char* expected;
};

class BrowserObjectsPageTest : public PageTest {
protected:
    // Rows run in order in the same page, so state left by one expression is visible to the next.
    // A mismatch is recorded with its expression and the remaining rows still run.
    void expectRows(std::initializer_list<Row> rows) {
        for (const Row& row : rows)
            EXPECT_EQ(page(std::string("String(") + row.expression + ")"), row.expected) << row.expression;
    }
};

TEST_F(BrowserObjectsPageTest, WindowMembersAreTheBrowserObjects) {
    // The URL has to be in place before the rows run, because location.host and location.search
    // are expected to be its "h:8080" and "?q=1".
    document->setURL(ParsedURL("http://h:8080/p?q=1"));
    expectRows({
        {"window.location === location && location === location", "true"},
        {"Object.prototype.toString.call(navigator)", "[object Navigator]"},
        {"navigator.plugins === navigator.plugins", "true"},
        {"navigator.plugins.length + ',' + navigator.mimeTypes.length", "5,6"},
        {"location.host + '|' + location.search", "h:8080|?q=1"},
        {"screen.pixelDepth + ',' + screen.colorDepth + ',' + screen.availWidth", "128,32,10"},
        {"history.length", "0"},
        {"history.back === history.back", "true"},
        {"(() => { const b = history.back; try { b(); return 'called'; } catch (e) { return e.constructor.name; } })()",
         "TypeError"},
        {"typeof location.reload + typeof location.assign", "functionfunction"},
    });
}

TEST_F(BrowserObjectsPageTest, ReplaceReportsBeforeTheURLChanges) {
    // Drops whatever was reported before, so that the count of one below covers the replace call
    // alone.
    takeReports();
    EXPECT_EQ(page("location.replace('http://h:8080/p?q=1'); [location.host, location.search, location.href].join('|')"),
              "h:8080|?q=1|http://h:8080/p?q=1");
    const std::vector<std::string> reports = takeReports();
    // An assertion rather than an expectation, since the next line indexes the vector.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "replace|Location|http://h:8080/p?q=1");
    EXPECT_EQ(document->url().string(), String("http://h:8080/p?q=1"));
}

}  // namespace
}  // namespace WebCore
