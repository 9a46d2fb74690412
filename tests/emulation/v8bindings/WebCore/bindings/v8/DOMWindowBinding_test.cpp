// The window as scripts see it: its rows, methods, timers, base64, listeners and reports.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8DOMWindowRows.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/WindowEventNames.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/ListenerRegistration.h"
#include "events/text_conversions.h"
#include "support/PageFixture.h"

namespace {

using bindingstest::PageTest;
using namespace WebCore;
using Rows = std::vector<std::string>;

// Timer handlers run inside the call that sets them, which is why x is already a number and y is
// already 2 + 3 = 5 when the array is built. Reports must arrive in call order. Joining shows the
// empty results of atob(null) and prompt as nothing between commas.
TEST_F(PageTest, TheCheckPageSendsExactlyItsFiveReports) {
    page("setTimeout(\"x=1\",1000); var r=[typeof x, setInterval(function f(a,b){y=a+b},0,2,3), y, atob(null), "
         "btoa(\"ab\"), confirm(1), prompt(1), innerWidth, console===null]; open(\"http://a/\"); "
         "location=\"http://b/\"; alert(r.join())");
    EXPECT_EQ(takeReports(), (Rows{"setTimeOut|window|x=1", "setInterval2|window|f", "open|window|http://a/",
                                   "setLocation|window|http://b/", "alert|window|number,1,5,,YWI=,true,,0,true"}));
}

// The table has two parts: rows 0 to 105 are members and rows 106 to 213 are constructors, so 106
// + 108 = 214. Adding a row shifts the fixed indices below.
TEST_F(PageTest, TheWindowHasItsRowsInOrderAndItsConstructors) {
    EXPECT_EQ(windowrows::kWindowRows.size(), 214u);
    EXPECT_EQ(windowrows::kConstructorCount, 108u);
    EXPECT_STREQ(windowrows::kWindowRows.rows[0].name, "screen");
    EXPECT_STREQ(windowrows::kWindowRows.rows[105].name, "onwebkittransitionend");
    EXPECT_STREQ(windowrows::kWindowRows.rows[106].name, "StyleSheet");
    EXPECT_STREQ(windowrows::kWindowRows.rows[213].name, "MimeTypeArray");
    // Looks for an own property descriptor, so a member merely inherited from the prototype would
    // not pass.
    for (const AttributeRow& row : windowrows::kWindowRows) {
        const std::string script = "Object.getOwnPropertyDescriptor(this, '" + std::string(row.name) + "') !== undefined";
        EXPECT_EQ(page(script), "true") << row.name;
    }
    // Several names share one constructor, such as HTMLDivElement and HTMLElement, but
    // HTMLScriptElement has its own.
    EXPECT_EQ(page("[HTMLDivElement === HTMLElement, HTMLBaseElement === HTMLElement, Image === HTMLElement, "
                   "HTMLScriptElement === HTMLElement, CSSStyleRule === CSSRule, XMLDocument === Document].join()"),
              "true,true,true,false,true,true");
}

// Assignments are accepted without an error and have no effect.
TEST_F(PageTest, FixedRowsKeepTheirValuesAfterAnAssignment) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"innerWidth", "0"},  {"outerHeight", "0"},   {"scrollY", "0"},           {"pageXOffset", "0"},
        {"length", "0"},      {"status", ""},         {"name", ""},               {"opener", "null"},
        {"toolbar", "null"},  {"closed", "false"},    {"offscreenBuffering", "true"}, {"crypto", "undefined"},
        {"console", "null"},  {"localStorage", "null"},
    };
    // The write and the read are in the same script, so a value that changed even briefly would
    // show.
    for (const auto& c : cases) {
        const std::string script = std::string(c.name) + " = 'x'; String(" + c.name + ")";
        EXPECT_EQ(page(script), c.value) << c.name;
    }
    // A top-level var of the same name does not replace the window's property either; the
    // initializer is just another ignored write.
    EXPECT_EQ(page("var name = 'x'; name"), "");
    EXPECT_EQ(page("[self === window, parent === window, top === window, frames === window].join()"),
              "true,true,true,true");
}

TEST_F(PageTest, MethodsAnswerTheirFixedResults) {
    // Joining turns null and undefined into empty strings, so the gaps between bars do not tell
    // the two apart.
    EXPECT_EQ(page("[confirm('a'), prompt('a', 'b'), find('x'), getSelection(), openDatabase(), "
                   "typeof focus, focus(), clearTimeout(5), dispatchEvent(null), String(window)].join('|')"),
              "true||true|||function|||true|[object DOMWindow]");
    // None of these calls reaches the host, including confirm and prompt, although alert does.
    EXPECT_TRUE(takeReports().empty());
}

// A handler has run by the time the timer call returns, so the first case can read t in the same
// expression. String handlers are reported with their source, functions with their name, which is
// empty for an anonymous one.
TEST_F(PageTest, TimersReportAndRunAtOnce) {
    // An empty string or a number as the handler gives undefined and sends nothing. The tab in the
    // interval's source is reported as "?". An exception from a handler reaches the caller of
    // setTimeout, after the report has been sent.
    const struct {
        const char* script;
        const char* result;
        Rows sent;
    } cases[] = {
        {"setTimeout('t=2', 50) + ',' + t", "1,2", {"setTimeOut|window|t=2"}},
        {"setTimeout(function(){}) ", "1", {"setTimeOut2|window|"}},
        {"String(setTimeout(''))", "undefined", {}},
        {"String(setTimeout(5))", "undefined", {}},
        {"setInterval('u=\\t3')", "1", {"setInterval|window|u=?3"}},
        {"try { setTimeout(function g(){ throw new Error('out') }) } catch (e) { e.message }", "out",
         {"setTimeOut2|window|g"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page(c.script), c.result) << c.script;
        // Taking the reports also empties the list, so each case is compared with its own reports
        // alone.
        EXPECT_EQ(takeReports(), c.sent) << c.script;
    }
}

// Since handlers run in place, each timer set by its own handler goes one level deeper. The outer
// call starts level 1, level 100 still runs, and the call made from it is refused. That error
// passes up through all the levels to the single catch, leaving the counter at 100.
TEST_F(PageTest, AHundredNestedFunctionTimersRunTheNextIsRefused) {
    EXPECT_EQ(page("var levels = 0, refused = '';"
                   "function again() { levels++; setTimeout(again); }"
                   "try { setTimeout(again) } catch (e) { refused = e.message }"
                   "levels + ' ' + refused"),
              "100 too many nesting SetTimeOut");
    // Discards the reports of the nested timers, whose content is not checked here.
    takeReports();
}

// A missing argument is an error, but an explicit null decodes to an empty string. btoa(undefined)
// encodes the word "undefined".
TEST_F(PageTest, Base64ErrorsAndResults) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"atob(null)", ""},
        {"btoa('ab')", "YWI="},
        {"atob('YWI=')", "ab"},
        {"try { atob() } catch (e) { e.name + ':' + e.message }", "SyntaxError:Not enough arguments"},
        {"try { btoa('\\u0100') } catch (e) { String(e) }", "undefined"},
        {"try { atob('*') } catch (e) { e.name + ':' + e.message }", "Error:Cannot decode base64"},
        {"btoa(undefined)", "dW5kZWZpbmVk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page(c.script), c.result) << c.script;
}

// Follows one window through a series of additions and removals, so each count depends on the
// steps before it.
TEST_F(PageTest, ListenersAreRegisteredNotDispatched) {
    DOMWindow* window = frame->domWindow();
    EXPECT_EQ(page("function f() {} addEventListener('load', f); addEventListener('load', f);"
                   "addEventListener('load', f, true); 0"),
              "0");
    // The same function, type and capture flag count once, and the capturing variant is separate:
    // three calls leave two registrations.
    EXPECT_EQ(window->registrationCount(), 2u);
    // A listener added through addEventListener does not set the document's onload flag;
    // attachEvent with "onload" below does.
    EXPECT_FALSE(document->hasWindowOnload());
    // Removes the non-capturing entry, and the capturing one stays.
    page("removeEventListener('load', f, false)");
    EXPECT_EQ(window->registrationCount(), 1u);
    page("attachEvent('onclick', function() {})");
    // attachEvent with "onclick" adds nothing, so the count is unchanged.
    EXPECT_EQ(window->registrationCount(), 1u);
    EXPECT_EQ(page("function g() {} attachEvent('onload', g); onload === g"), "true");
    EXPECT_TRUE(document->hasWindowOnload());
    // Assigning onload again replaces the earlier handler.
    EXPECT_EQ(page("function h() {} onload = g; onload = h; onload === h"), "true");
    EXPECT_EQ(page("onload = null; onload"), "null");
    EXPECT_EQ(page("onwebkitanimationend = f; onwebkittransitionend = g; 0"), "0");
    const std::vector<ListenerRegistration*>& registrations = window->registrations();
    // The capturing load listener is still at index 0, and the two attribute handlers follow in
    // the order they were assigned. The load handler is gone because onload was set to null.
    ASSERT_EQ(registrations.size(), 3u);
    EXPECT_EQ(kova::StringToStdString(registrations[1]->eventType().string()), "webkitAnimationEnd");
    EXPECT_EQ(kova::StringToStdString(registrations[2]->eventType().string()), "webkitTransitionEnd");
}

// Each pass creates a new function, so none counts as a duplicate even though there are seven
// event types. The window and the proxy must both hold all 100000.
TEST_F(PageTest, ManyDistinctListenersAreKeptAndReleased) {
    EXPECT_EQ(page("for (var i = 0; i < 100000; i++) addEventListener('x' + (i % 7), function() {}); 0"), "0");
    EXPECT_EQ(frame->domWindow()->registrationCount(), 100000u);
    EXPECT_EQ(proxy->listenerList().size(), 100000u);
}

// Builds a small document whose images carry names, then reads those names as globals.
TEST_F(PageTest, NamedItemsOfTheDocumentAnswerAfterTheWindowsOwnProperties) {
    // The DOM calls need somewhere to put an error code; the test does not look at it.
    ExceptionCode code = 0;
    CountedPtr<Element> root = document->createElement(String("html"), code);
    document->appendChild(root, code);
    for (const char* name : {"logo", "alert", "pair", "pair"}) {
        CountedPtr<Element> image = document->createElement(String("img"), code);
        image->setAttribute(String("name"), String(name), code);
        root->appendChild(image, code);
    }
    // Any index answers with the window's prototype object. The expression makes three indexed
    // reads and each logs two lines, which gives the six lines expected next.
    EXPECT_EQ(page("this[0] === Object.getPrototypeOf(this) && this[7] === this[0]"), "true");
    EXPECT_EQ(logsAt(0), (Rows{"DOMWindow1\n", "DOMWindow2\n", "DOMWindow1\n", "DOMWindow2\n", "DOMWindow1\n", "DOMWindow2\n"}));
    // "logo" finds the image. "alert" stays the window's function although an image has that name,
    // since own properties come first. The doubled "pair" gives an object, and an unknown name is
    // undefined.
    EXPECT_EQ(page("[String(logo), typeof alert, typeof pair, typeof nothing].join()"),
              "[object HTMLElement],function,object,undefined");
}

// The type starts at the third character, so names of up to two characters give an empty one.
// "xxwd" gives a transition type, which shows that the special names are recognised by some of
// their letters and not by comparing the whole name.
TEST(WindowEventNames, ShortAndOddNamesReadNoCharacterPastTheEnd) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"", ""},
        {"o", ""},
        {"onw", "w"},
        {"xxwd", "webkitTransitionEnd"},
        {"onload", "load"},
        {"onwebkitanimationstart", "webkitAnimationStart"},
        {"onwebkitanimationiteration", "webkitAnimationIteration"},
        {"onwebkitanimationend", "webkitAnimationEnd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kova::StringToStdString(eventNameFromAttributeName(String(c.name))), c.type) << c.name;
}

// Passing this to map makes the callback look names up on the global object. A missing hook would
// show as "undefined" at its place in the list.
TEST_F(PageTest, HookReceiversAndActiveXSitOnTheGlobal) {
    EXPECT_EQ(page("['beforeEval', 'endEval', 'concatShellCode', 'logSingleString', 'unescapeParamTooLong',"
                   " 'beforeUnescape', 'kova_log', 'afterUnescape', 'ActiveXObject']"
                   ".map(function(n) { return typeof this[n] }, this).join()"),
              "function,function,function,function,function,function,function,function,function");
}

}  // namespace
