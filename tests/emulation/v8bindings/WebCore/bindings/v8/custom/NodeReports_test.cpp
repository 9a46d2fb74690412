/*
 * Checks which reports go out when script inserts iframe and script elements into an HTML
 * document. The fixture builds the page, starts a recorder and binds the elements; each test runs
 * a script and then takes the reports gathered since the last take. An iframe reports its new
 * parent's name with its width and height, a script element reports its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "html/HTMLDocument.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/BindingsTestIsolate.h"
#include "support/ReportRecorder.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;
using bindingstest::ScriptCase;

// An HTML document with a body; iframe, script and div elements made through the DOM and bound
// as script globals, with slots 0 and 2 recorded.
class NodeReportsTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        document = HTMLDocument::create();
        CountedPtr<Element> html = make("html");
        body = make("body");
        ExceptionCode code = 0;
        document->appendChild(html, code);
        html->appendChild(body, code);
        // Recording starts once html and body are in place, so it covers just the steps that
        // follow.
        recorder.start();
        bind("body", body.get());
        frame = make("iframe");
        script = make("script");
        bind("iframe", frame.get());
        bind("script", script.get());
        bind("div", make("div").get());
    }
    void TearDown() override {
        recorder.stop();
        // The wrappers go first, while the fixture still holds the elements and the document they
        // refer to.
        removeAllDOMObjectsInCurrentThread();
        frame = nullptr;
        script = nullptr;
        body = nullptr;
        document = nullptr;
        BindingsTest::TearDown();
    }
    CountedPtr<Element> make(const char* tag) { return document->createElement(domtest::htmlName(tag), false); }
    void bind(const char* name, Node* node) {
        v8::Local<v8::Context> current = context.Get(isolate);
        current->Global()->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), toV8(isolate, node)).Check();
    }
    std::string reported() { return recorder.takeJoined(); }

    CountedPtr<HTMLDocument> document;
    CountedPtr<Element> body;
    CountedPtr<Element> frame;
    CountedPtr<Element> script;
    bindingstest::ReportRecorder recorder;
};

struct ReportCase {
    const char* script;
    const char* answer;
    const char* reports;
};

// Appending the iframe again reports again. Appending it to itself throws yet still reports, so
// the report goes out before the DOM refuses the change. Nothing is reported when the inserted
// node is body or a div, or on removal. The rows share one tree, so their order matters.
TEST_F(NodeReportsTest, AppendsAndInsertsReportFramesAndScriptText) {
    const ReportCase cases[] = {
        {"body.appendChild(iframe) === iframe", "true", "appendchild(iframe)/BODY|||"},
        {"body.appendChild(iframe) === iframe", "true", "appendchild(iframe)/BODY|||"},
        {"try { iframe.appendChild(body) } catch (e) { typeof e }", "undefined", ""},
        {"try { iframe.appendChild(iframe) } catch (e) { typeof e }", "undefined", "appendchild(iframe)/IFRAME|||"},
        {"try { body.appendChild(body.parentNode) } catch (e) { typeof e }", "undefined", ""},
        {"body.appendChild(script) === script", "true", "text:"},
        {"body.insertBefore(script, body.firstChild) === script", "true", "text:"},
        {"body.replaceChild(div, script) === script", "true", ""},
        {"body.removeChild(div) === div", "true", ""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), c.answer);
        // The reports are taken after each script, even where none are expected, so that none
        // carry over to the next row.
        EXPECT_EQ(reported(), c.reports);
    }
}

// Values set natively before the insertion appear in the report: width 1 and height 2 fill the
// fields that stay empty in the other test.
TEST_F(NodeReportsTest, FrameSizeAndScriptTextSetBeforeTheAppend) {
    ExceptionCode code = 0;
    frame->setAttributeQName(HTMLNames::widthAttr(), InternedString("1"), code);
    frame->setAttributeQName(HTMLNames::heightAttr(), InternedString("2"), code);
    static_cast<HTMLScriptElement*>(script.get())->keepScriptText("a\x01\xe9z");
    ASSERT_EQ(code, 0);
    EXPECT_EQ(run("div.appendChild(iframe) === iframe"), "true");
    EXPECT_EQ(reported(), "appendchild(iframe)/DIV|1|2|");
    EXPECT_EQ(run("div.insertBefore(script, null) === script"), "true");
    // The control character 0x01 and the non-ASCII 0xE9 each become a question mark, while the
    // letters around them stay.
    EXPECT_EQ(reported(), "text:a??z");
}

}  // namespace
}  // namespace WebCore
