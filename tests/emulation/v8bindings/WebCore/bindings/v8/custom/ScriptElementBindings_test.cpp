// The script and xml element interfaces in a page: the source report and its spelling, the kept
// text, the record-set hooks, and receivers without an element.
#include <gtest/gtest.h>

#include "events/host_events.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"
#include "support/BoundPage.h"

namespace WebCore {
namespace {

using bindingstest::BoundPageTest;

// One script element and one xml element serve all tests, bound to script as s and x. The fixture
// keeps references so that tests can also check the native side after a script has run.
class ScriptElementBindingsTest : public BoundPageTest {
protected:
    void SetUp() override {
        BoundPageTest::SetUp();
        script = element("script");
        xml = element("xml", {{"id", "x"}});
        bind("s", script.get());
        bind("x", xml.get());
    }
    void TearDown() override {
        script = nullptr;
        xml = nullptr;
        BoundPageTest::TearDown();
    }
    String attribute(Element* element, const char* name) { return element->getAttribute(String(name)); }

    CountedPtr<Element> script;
    CountedPtr<Element> xml;
};

TEST_F(ScriptElementBindingsTest, SourceWritesAreReportedBeforeTheAttributeChanges) {
    expectCases({
        {"s.src = 'http://e/x.js'; s.src", "http://e/x.js", {"setattribute|document.script|http://e/x.js"}},
        {"s.src = 'http://e/x.js'; s.src = 'http://e/x.js'; 1", "1",
         {"setattribute|document.script|http://e/x.js", "setattribute|document.script|http://e/x.js"}},
        {"s.src = ''; s.attributes.getNamedItem('src') !== null", "true", {}},
        {"s.src = null; s.attributes.getNamedItem('src') === null", "true", {}},
        {"s.src = {toString() { return 'http://e/y.js'; }}; 1", "1", {"setattribute|document.script|http://e/y.js"}},
        {"s.src = 'a\\nb\\u00e9'; 1", "1", {"setattribute|document.script|a?b?"}},
    });
    // The last row's value reaches the attribute unchanged; only the report is simplified.
    EXPECT_EQ(attribute(script.get(), "src"), String(u"a\nb\u00e9"));
}

// Setting text leaves a single text child, and reading it back trims the ends, so "  two  " reads
// as "two". Writes to htmlFor and event have no effect, and both read as empty strings. For defer
// any value is taken as a boolean: 1 turns it on, the empty string off.
TEST_F(ScriptElementBindingsTest, ScriptMembers) {
    expectCases({
        {"s.text = 'alert(1)'; s.text + s.childNodes.length + s.firstChild.data", "alert(1)1alert(1)", {}},
        {"s.text = '  two  '; s.text + '|' + s.childNodes.length", "two|1", {}},
        {"s.htmlFor = 'x'; s.event = {toString() { return 'e'; }}; s.htmlFor + s.event + typeof s.htmlFor", "string", {}},
        {"s.charset = 'utf-8'; s.charset", "utf-8", {}},
        {"s.charset = null; s.charset === ''", "true", {}},
        {"[s.defer, (s.defer = 1, s.defer), (s.defer = '', s.defer)].join()", "false,true,false", {}},
        {"s.type = 'text/javascript'; s.type", "text/javascript", {}},
    });
    // The element also keeps the text exactly as script gave it, spaces included, unlike what
    // s.text returns.
    EXPECT_EQ(static_cast<HTMLScriptElement*>(script.get())->scriptTextSetByScript(), String("  two  "));
    EXPECT_EQ(attribute(script.get(), "type"), String("text/javascript"));
}

// The new element is named IMG but shares the prototype of x, so it answers the same hooks and can
// be called. It belongs to the page's document and has no parent. Without new the constructor
// returns undefined and makes nothing.
TEST_F(ScriptElementBindingsTest, TheXmlConstructorMakesADetachedImgElement) {
    expectCases({
        {"var m = new (x.constructor)(); m !== x && m.nodeName === 'IMG' && m.parentNode === null", "true", {}},
        {"m.recordset === m && m.Item() === m && m() === m", "true", {"recordset|htmlxmlelement|recordset"}},
        {"Object.getPrototypeOf(m) === Object.getPrototypeOf(x) && m.ownerDocument === document", "true", {}},
        {"String(x.constructor()) + String(Function.prototype.call.call(x.constructor, x))", "undefinedundefined", {}},
        {"new (x.constructor)() !== new (x.constructor)()", "true", {}},
    });
}

// Reading recordset or Fields reports the read and answers the element itself, so a chain of three
// reads gives three reports. Writing CacheSize reports a non-empty value but does not store it:
// after 5 it still reads undefined. Writes to recordset and Fields are ignored without a report,
// and the methods that move or edit records return undefined.
TEST_F(ScriptElementBindingsTest, XmlDataIslandHooks) {
    expectCases({
        {"x.recordset === x", "true", {"recordset|htmlxmlelement|recordset"}},
        {"x.Fields === x", "true", {"recordset|htmlxmlelement|Fields"}},
        {"x.recordset.Fields.recordset === x", "true",
         {"recordset|htmlxmlelement|recordset", "recordset|htmlxmlelement|Fields", "recordset|htmlxmlelement|recordset"}},
        {"x.CacheSize = 5; String(x.CacheSize)", "undefined", {"CacheSize|htmlxmlelement|5"}},
        {"x.CacheSize = ''; x.CacheSize = null; x.hasOwnProperty('CacheSize')", "true", {}},
        {"x.recordset = 1; x.Fields = 2; 1", "1", {}},
        {"x.Name + x.name + typeof x.name", "string", {}},
        {"x.Item() === x && x.Item(1, 'a') === x && x() === x && x(1, 2) === x", "true", {}},
        {"[x.AddNew(), x.MoveFirst(), x.MoveNext(), x.Close(), x.Delete()].map(String).join()",
         "undefined,undefined,undefined,undefined,undefined", {}},
        {"typeof x", "object", {}},
        {"x.tagName === undefined || x.tagName === 'XML'", "true", {}},
    });
}

// The attribute write and the recordset answer must not depend on a registered report callback.
TEST_F(ScriptElementBindingsTest, WithoutTheReportSlotTheWritesStillHappen) {
    kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    EXPECT_EQ(page("s.src = 'http://e/z.js'; x.CacheSize = 5; x.recordset === x"), "true");
    EXPECT_TRUE(takeReports().empty());
    EXPECT_EQ(attribute(script.get(), "src"), String("http://e/z.js"));
}

// Objects of these interfaces without an element read nothing, report nothing and throw nothing.
TEST_F(ScriptElementBindingsTest, ReceiversWithoutTheirElement) {
    // Without an element, writes to src and text are dropped and both read undefined. Calling Item
    // on the script element fails because it belongs to the other interface. An object that
    // inherits from s still reaches the element through its prototype, so its src write is
    // reported.
    expectCases({
        {"var n = new HTMLScriptElement(); n.src = 'x'; n.text = 'y'; String(n.src) + String(n.text)",
         "undefinedundefined", {}},
        {"try { Object.getPrototypeOf(x).Item.call(s) } catch (e) { e.message }", "Illegal invocation", {}},
        {"var o = Object.create(s); o.src = 'http://e/o.js'; 1", "1", {"setattribute|document.script|http://e/o.js"}},
    });
}

}  // namespace
}  // namespace WebCore
