// Scripts that a running script writes run at once, nested, on the calling script's page.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/PageScriptRunner.h"
#include "dom/Document.h"
#include "support/PageFixture.h"

namespace bindingstest {
namespace {

class WrittenScriptTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        WebCore::PageScriptRunner::installForPages();
    }
    void TearDown() override {
        WebCore::PageScriptRunner::uninstall();
        PageTest::TearDown();
    }
};

TEST_F(WrittenScriptTest, AWrittenScriptRunsBeforeTheWriterGoesOn) {
    struct Case {
        const char* script;
        const char* result;
    };
    const Case cases[] = {
        {"var order = []; document.write('<script>order.push(\"inner\")<\\/script>'); order.push('outer'); order.join()",
         "inner,outer"},
        // Two levels: the inner script's own write runs before the rest of the inner script.
        {"var seen = []; document.write('<script>document.write(\"<script>seen.push(2)<\\\\/script>\"); seen.push(1)<\\/script>');"
         "seen.push(0); seen.join()",
         "2,1,0"},
        // An error in the written script is its own; the writer goes on.
        {"document.write('<script>throw 1<\\/script>'); 'after'", "after"},
        {"document.write('<script type=\"vbscript\">vb = 1<\\/script>'); typeof vb", "undefined"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page(c.script), c.result) << c.script;
}

TEST_F(WrittenScriptTest, TextWrittenWithoutARunningScriptRunsNothing) {
    document->write(String("<script>hostRan = 1</script>"));
    EXPECT_EQ(page("typeof hostRan"), "undefined");
}

}  // namespace
}  // namespace bindingstest
