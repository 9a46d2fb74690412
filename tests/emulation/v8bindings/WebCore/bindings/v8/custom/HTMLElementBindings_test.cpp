// HTML elements in a page context: the shared HTMLElement members, the innerHTML plug-in report,
// the img-making constructor, the anchor, canvas, form and body interfaces, and receivers that
// carry no element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/V8EventListener.h"
#include "dom/Document.h"
#include "events/host_events.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLFormElement.h"
#include "support/BoundPage.h"

namespace WebCore {
namespace {

using bindingstest::BoundPageTest;

// The page's markup: a body with attributes, an anchor, a form, a canvas, a textarea, an input and
// a paragraph, each with an id bound as a script global.
constexpr char kMarkup[] =
    "document.write('<body bgcolor=Red onunload=\"bye()\">"
    "<a id=a1 href=\"http://e.com:81/p/q.html?s=1#h\">link <b>t</b></a>"
    "<form id=f1 action=\"x.cgi\" name=n accept-charset=utf-8 enctype=text/plain method=get target=_top></form>"
    "<canvas id=c1></canvas><textarea id=ta>ab</textarea><input id=in1 value=v><p id=p1>hi <b>there</b></p>');"
    "var body = document.body, a1 = document.getElementById('a1'), f1 = document.getElementById('f1'),"
    "    c1 = document.getElementById('c1'), ta = document.getElementById('ta'), in1 = document.getElementById('in1'),"
    "    p1 = document.getElementById('p1'); 'ready'";

// Fixture that writes the shared markup into a fresh page for each test, so changes to the body,
// anchor or form in one test cannot reach another.
class HTMLElementBindingsTest : public BoundPageTest {
protected:
    void SetUp() override {
        BoundPageTest::SetUp();
        // The markup script ends in the value 'ready', which it yields only if the statements
        // before it ran. A fatal assertion in SetUp also keeps the test body from running against
        // a half-built page.
        ASSERT_EQ(page(kMarkup), "ready");
        // Discards reports from writing the markup, leaving each test to account for its own.
        takeReports();
    }
    // Finds the native element behind a script global so that flags not visible to script can be
    // checked. The cast is unchecked, so T must be the class that the element with this id really
    // has.
    template <typename T>
    T* byId(const char* id) {
        return static_cast<T*>(document->getElementById(InternedString(id)));
    }
};

// Ignored writes come in two forms. Setting tabIndex never converts the value, so n stays 0,
// whereas setting innerText converts it once and then leaves the content alone. Assigning null to
// id drops the attribute from the markup instead of storing text.
TEST_F(HTMLElementBindingsTest, SharedMembers) {
    // The variable `d` from the first case is used throughout, so that case must stay first. The
    // handler passed to attachEvent and fireEvent is turned into a string by both calls, which
    // brings n to 2. The element can be called like a function and returns itself, yet typeof
    // still says "object".
    expectCases({
        {"var d = body.appendChild(document.createElement('div')); d.id = 'a'; d.className = 'c'; d.title = 't'; d.outerHTML",
         "<div id=\"a\" class=\"c\" title=\"t\"></div>", {}},
        {"d.id = null; d.id === '' && d.outerHTML === '<div class=\"c\" title=\"t\"></div>'", "true", {}},
        {"d.lang + '|' + d.dir", "|", {}},
        {"d.tabIndex = 5; var n = 0; d.tabIndex = {valueOf() { ++n; return 3; }}; n + ',' + d.tabIndex", "0,1", {}},
        {"d.draggable = false; d.draggable", "true", {}},
        {"d.contentEditable = 'true'; String(d.contentEditable) + ',' + d.isContentEditable", "null,false", {}},
        {"[ta.value, in1.value, d.value === ''].join()", "ab,v,true", {}},
        {"d.value = 'x'; d.value === ''", "true", {}},
        {"p1.innerText + '|' + p1.outerText", "hi there|hi there", {}},
        {"var n = 0; p1.innerText = {toString() { ++n; return 'z'; }}; p1.outerHTML = 'q'; n + p1.innerHTML",
         "1hi <b>there</b>", {}},
        {"p1.children.length + ',' + p1.children[0].nodeName", "1,B", {}},
        {"p1.children = 5; p1.children.length", "1", {}},
        {"[d.insertAdjacentElement(), d.insertAdjacentHTML('beforeend', '<b>x</b>'), d.innerHTML].join() === ',,'",
         "true", {}},
        {"var n = 0, f = function() {}; f.toString = function() { ++n; return 'f'; };"
         "String(d.attachEvent('onclick', f)) + String(d.fireEvent('onclick', f)) + n",
         "undefinedundefined2", {}},
        {"d() === d && d(1, 2) === d && typeof d", "object", {}},
    });
}

// The scan looks for marker text regardless of letter case, and it need not sit in an element: a
// comment or plain text triggers it too. One write gives one report even with two markers. Text
// one letter short of a marker, 'x-shockwave-flas', gives none.
TEST_F(HTMLElementBindingsTest, InnerHTMLReportsPlugInMarkupBeforeParsing) {
    const std::string flash = "<object classid=\"CLSID:D27CDB6E-AE6D-11CF-96B8-444553540000\"></object>";
    // Replacing unprintable or non-ASCII characters with question marks affects the report, not
    // the content, which reads back unchanged. The lengths confirm that plain text was stored
    // whole: 6 plus 36 characters make 42, and a space with 14 more makes 57. Null empties the
    // element while undefined is stored as text. The img refuses content by throwing undefined,
    // but its report is already out, so reporting precedes parsing.
    expectCases({
        {"var d = body.appendChild(document.createElement('div')); d.innerHTML = "
         "'<object classid=\"CLSID:D27CDB6E-AE6D-11CF-96B8-444553540000\"></object>'; d.firstChild.nodeName",
         "OBJECT", {"setInnerHTML|element|" + flash}},
        {"d.innerHTML = '<embed type=application/pdf><embed type=application/x-shockwave-flash>'; d.childNodes.length",
         "2", {"setInnerHTML|element|<embed type=application/pdf><embed type=application/x-shockwave-flash>"}},
        {"d.innerHTML = '<p>plain</p>'; d.innerHTML", "<p>plain</p>", {}},
        {"d.innerHTML = '<!-- X-Silverlight-2 -->'; d.firstChild.nodeType", "8",
         {"setInnerHTML|element|<!-- X-Silverlight-2 -->"}},
        {"d.innerHTML = 'x-java-applet\\u00e9\\n'; d.innerHTML === 'x-java-applet\\u00e9\\n'", "true",
         {"setInnerHTML|element|x-java-applet??"}},
        {"d.innerHTML = 'clsid:8AD9C840-044E-11D1-B3E9-00805F499D93'; d.innerHTML.length", "42",
         {"setInnerHTML|element|clsid:8AD9C840-044E-11D1-B3E9-00805F499D93"}},
        {"d.innerHTML = 'clsid:ca8a9780-280d-11cf-a24d-444553540000 clsid:d27cdb6e'; d.innerHTML.length", "57",
         {"setInnerHTML|element|clsid:ca8a9780-280d-11cf-a24d-444553540000 clsid:d27cdb6e"}},
        {"d.innerHTML = 'x-shockwave-flas'; d.innerHTML", "x-shockwave-flas", {}},
        {"d.innerHTML = ''; d.childNodes.length", "0", {}},
        {"d.innerHTML = '<b>x</b>'; d.innerHTML = null; d.childNodes.length", "0", {}},
        {"d.innerHTML = undefined; d.innerHTML", "undefined", {}},
        {"try { document.createElement('img').innerHTML = 'application/PDF'; 'set' } catch (e) { String(e) }",
         "undefined", {"setInnerHTML|element|application/PDF"}},
    });
}

TEST_F(HTMLElementBindingsTest, ProbesCompleteWithoutReportAndLogSlots) {
    // With both host event slots removed, there is no receiver for a report or a log entry. The
    // markup must still be parsed and the component query must still answer true.
    kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    kova::HostEvents::unregisterEvent(LUMO_EVENT_LOG);
    expectCases({
        {"var d = document.createElement('div'); d.innerHTML = '<embed type=application/pdf>'; d.firstChild.nodeName",
         "EMBED", {}},
        {"body.isComponentInstalled('x')", "true", {}},
    });
}

// The object made by `new` is an img natively, but its prototype is HTMLElement.prototype. Its id
// can be written and read, while its outerHTML is empty. A div's constructor property leads to the
// same constructor, so it also yields an img, and calling it without `new` gives undefined.
TEST_F(HTMLElementBindingsTest, ConstructorMakesADetachedImg) {
    expectCases({
        {"var e = new HTMLElement(); e.nodeName + ',' + (e.parentNode === null)", "IMG,true", {}},
        {"Object.getPrototypeOf(e) === HTMLElement.prototype && e instanceof Node", "true", {}},
        {"e.id = 'made'; e.id + '|' + e.outerHTML", "made|", {}},
        {"String(HTMLElement())", "undefined", {}},
        {"var d = document.createElement('div'); new (d.constructor)().nodeName", "IMG", {}},
    });
}

// The anchor's parts all come from one address: host keeps the port, as e.com:81, and hostname
// leaves it out. A relative href is stored as written, space included. Canvas sizes convert the
// written value once, then still read 1.
TEST_F(HTMLElementBindingsTest, AnchorCanvasAndForm) {
    // The markup sets accept-charset and enctype, yet the three encoding members join as empty
    // text, and writing them changes nothing. Action, method and name do take writes, and action
    // stays the raw "x.cgi" instead of a resolved address. Repeated requests for the 2d context
    // return one object that points back to its canvas.
    expectCases({
        {"a1.click() === a1", "true", {}},
        {"[a1.href, a1.toString(), String(a1)].join(' ')",
         "http://e.com:81/p/q.html?s=1#h http://e.com:81/p/q.html?s=1#h http://e.com:81/p/q.html?s=1#h", {}},
        {"[a1.hash, a1.host, a1.hostname, a1.pathname, a1.port, a1.protocol, a1.search].join()",
         "#h,e.com:81,e.com,/p/q.html,81,http:,?s=1", {}},
        {"a1.text", "link t", {}},
        {"Object.keys(Object.getPrototypeOf(a1)).indexOf('click')", "-1", {}},
        {"var l = body.appendChild(document.createElement('a')); l.href = 'b c.html'; l.rel = 'x'; l.outerHTML",
         "<a href=\"b c.html\" rel=\"x\"></a>", {}},
        {"c1.width = 300; var n = 0; c1.height = {valueOf() { ++n; return 5; }}; [c1.width, c1.height, n].join()",
         "1,1,1", {}},
        {"[c1.getContext('webgl'), c1.getContext(), c1.toDataURL()].join() === ',,'", "true", {}},
        {"c1.getContext('2d') === c1.getContext('2d') && c1.getContext('2d').canvas === c1", "true", {}},
        {"Object.prototype.toString.call(c1.getContext('2d'))", "[object CanvasRenderingContext2D]", {}},
        {"[f1.length, f1.name, f1.action, f1.method, f1.target].join()", "0,n,x.cgi,get,_top", {}},
        {"[f1.acceptCharset, f1.encoding, f1.enctype].join() === ',,'", "true", {}},
        {"f1.encoding = 'e'; f1.enctype = 'multipart/form-data'; f1.acceptCharset = 'x';"
         "f1.action = 'y.cgi'; f1.method = 'post'; f1.name = null; [f1.action, f1.method, f1.name, f1.enctype].join()",
         "y.cgi,post,,", {}},
        {"typeof f1.elements + f1.elements.length", "object0", {}},
        {"String(f1.reset()) + (f1.submit() === f1)", "undefinedtrue", {}},
    });
    // The scripts can see only that click and submit return their element. These native flags show
    // that the calls also marked it.
    EXPECT_TRUE(byId<HTMLAnchorElement>("a1")->isClicked());
    EXPECT_TRUE(byId<HTMLFormElement>("f1")->isSubmitted());
}

// Kept apart from the test above, which submits the form, because the flag has to be read on a
// form that was reset and never submitted.
TEST_F(HTMLElementBindingsTest, ResetLeavesTheFormUnmarked) {
    EXPECT_EQ(page("String(f1.reset())"), "undefined");
    EXPECT_FALSE(byId<HTMLFormElement>("f1")->isSubmitted());
}

TEST_F(HTMLElementBindingsTest, Body) {
    // The text of a date depends on the local time zone, so the expected value is computed in the
    // page. It is lower-cased because the report lower-cases its arguments.
    const std::string date = page("String(new Date(0)).toLowerCase()");
    // The query answers true whatever it is given. Its report keeps strings, numbers, booleans and
    // dates, and leaves out plain objects, null, undefined, functions and String objects, so the
    // second case reports no arguments at all. The method sits on the body itself, not on its
    // prototype. A write to onbeforeeditfocus is kept as plain text and the name is enumerable,
    // whereas onunload ignores writes and is hidden from for-in.
    expectCases({
        {"body.isComponentInstalled('{ABCD-12EF}', 'ComponentID')", "true",
         {"isComponentInstalled|htmlbodyelement|{abcd-12ef}|componentid"}},
        {"body.isComponentInstalled({}, null, undefined, function() {}, new String('S'))", "true",
         {"isComponentInstalled|htmlbodyelement"}},
        {"body.isComponentInstalled(new Date(0), true, 2.5, 'A\\u00e9')", "true",
         {"isComponentInstalled|htmlbodyelement|" + date + "|true|2.5|a?"}},
        {"typeof body + typeof body.isComponentInstalled", "objectfunction", {}},
        {"body.hasOwnProperty('isComponentInstalled') && !('isComponentInstalled' in Object.getPrototypeOf(body))",
         "true", {}},
        {"[body.bgColor, body.currentStyle, body.text].join()", "Red,true,", {}},
        {"body.vLink = 'blue'; body.currentStyle = 0; body.vLink + body.currentStyle", "bluetrue", {}},
        {"body.onbeforeeditfocus = 'go()'; body.onbeforeeditfocus", "go()", {}},
        {"var u = body.onunload; body.onunload = function() {}; [body.onunload === u, String(u), String(body.onresize)].join()",
         "true,function onunload(event) {\n  bye()\n},null", {}},
        {"var k = []; for (var p in body) k.push(p); [k.indexOf('onunload'), k.indexOf('onresize'),"
         "k.indexOf('bgColor') >= 0, k.indexOf('onbeforeeditfocus') >= 0].join()",
         "-1,-1,true,true", {}},
    });
}

TEST_F(HTMLElementBindingsTest, OnEventPropertiesAnswerTheBodysScriptListener) {
    {
        // Local handles need an open scope. The enclosing block closes it before the page scripts
        // run, when the handles are no longer needed.
        v8::HandleScope scope(isolate);
        v8::Local<v8::Context> current = proxy->context();
        // Declaring `bye` as a page global lets the later scripts compare it by identity with what
        // onunload returns. The script's last expression hands the same function back to native
        // code.
        v8::Local<v8::Value> function =
            v8::Script::Compile(current, v8::String::NewFromUtf8Literal(isolate, "var bye = function() {}; bye"))
                .ToLocalChecked()
                ->Run(current)
                .ToLocalChecked();
        // The node takes over the new listener's reference.
        document->body()->setAttributeEventListener(InternedString("unload"),
                                                    V8EventListener::create(frame, function.As<v8::Object>(), true));
    }
    // The read must return the very function object that was installed natively, not a wrapper or
    // its text. Assigning null does not remove it, and onresize, which has no listener, answers
    // null.
    expectCases({
        {"body.onunload === bye && body.onresize === null", "true", {}},
        {"body.onunload = null; body.onunload === bye", "true", {}},
    });
}

// Receivers without an element: member reads give undefined, writes and methods do nothing, and
// isComponentInstalled still reports. Methods called on a foreign receiver throw.
TEST_F(HTMLElementBindingsTest, ReceiversWithoutAnElement) {
    // The constructors saved in the first case serve the later ones. Writing innerHTML on a body
    // without an element produces no report even though the text holds a plug-in marker, so that
    // write stops before the scan, unlike the component query. An object that inherits from a1
    // still reads its text, because the lookup finds the real anchor on the prototype chain.
    expectCases({
        {"var B = body.constructor, A = a1.constructor, C = c1.constructor, F = f1.constructor;"
         "[new B().bgColor, new A().href, new C().getContext('2d'), new F().submit(), new A().click()]"
         ".every(function(v) { return v === undefined; })",
         "true", {}},
        {"var b = new B(); b.bgColor = 'x'; b.innerHTML = '<object classid=clsid:d27cdb6e-ae6d-11cf-96b8-444553540000>';"
         "String(b.innerHTML) + String(b.children) + String(b.value)",
         "undefinedundefinedundefined", {}},
        {"new B().isComponentInstalled('A')", "true", {"isComponentInstalled|htmlbodyelement|a"}},
        {"try { HTMLElement.prototype.insertAdjacentText.call({}); 'no throw' } catch (e) { e.name + ': ' + e.message }",
         "TypeError: Illegal invocation", {}},
        {"try { body.isComponentInstalled.call(document.createElement('div')); 'no throw' } catch (e) { e.name + ': ' + e.message }",
         "TypeError: Illegal invocation", {}},
        {"try { A.prototype.click.call(f1); 'no throw' } catch (e) { e.name }", "TypeError", {}},
        {"var o = Object.create(a1); o.text + ',' + (o.click === a1.click)", "link t,true", {}},
    });
}

}  // namespace
}  // namespace WebCore
