// The VML shape and stroke interfaces in a page: property chains that stay on the element, the
// reports of their ends with the value conversions, and isComponentInstalled's kept arguments.
#include <gtest/gtest.h>

#include "events/host_events.h"
#include "support/BoundPage.h"

namespace WebCore {
namespace {

using bindingstest::BoundPageTest;

// Gives each test one shape as `sh` and one stroke as `k`, on top of the page and the report
// recording of the base fixture.
class VMLElementBindingsTest : public BoundPageTest {
protected:
    void SetUp() override {
        BoundPageTest::SetUp();
        shape = element("v:shape");
        stroke = element("v:stroke");
        bind("sh", shape.get());
        bind("k", stroke.get());
    }
    // The elements are released before the base takes its page down; left to the fixture's
    // destructor, these references would outlive that step.
    void TearDown() override {
        shape = nullptr;
        stroke = nullptr;
        BoundPageTest::TearDown();
    }
    CountedPtr<Element> shape;
    CountedPtr<Element> stroke;
};

// Each case holds a script, its result as text and the reports it must cause. Reading a chain
// property returns the element itself, so `k.dashstyle.array` is still `k`. The middle field of a
// report therefore belongs to the property written, not to the route taken: `item` reports `array`
// even when set directly on `k`. Writes to `rotation`, `_vgRuntimeStyle` and `dashstyle` report
// nothing and store nothing.
TEST_F(VMLElementBindingsTest, ChainsStayOnTheElementAndTheirEndsReport) {
    expectCases({
        {"sh._vgRuntimeStyle.marginLeft = '12px'; sh._vgRuntimeStyle.marginLeft === sh", "true",
         {"setmarginLeft|_vgRuntimeStyle|12px"}},
        {"sh.rotation = 90; sh._vgRuntimeStyle = 'x'; sh.rotation === sh && sh._vgRuntimeStyle === sh", "true", {}},
        {"k.dashstyle.array = 1; k.dashstyle.array === k", "true", {"arrayAttrSetter|dashstyle|1"}},
        {"k.dashstyle.array.length = 5; k.array.length === k", "true", {"setlength|dashstyle.array|5"}},
        {"k.array.item = 'x'; k.dashstyle = 'dot'; k.item === k", "true", {"itemAttrSetter|array|x"}},
        {"Object.prototype.toString.call(sh) + Object.prototype.toString.call(k)",
         "[object HTMLVShapeElement][object HTMLVStrokeElement]", {}},
        {"sh.hasOwnProperty('marginLeft') && !k.hasOwnProperty('marginLeft')", "true", {}},
    });
}

// Null becomes empty text but undefined becomes its name. A toString that throws also gives empty
// text, and the script goes on. The accented letter and the newline each arrive as one question
// mark. The last two cases show that a write without a report still converts its value, exactly
// once.
TEST_F(VMLElementBindingsTest, ReportedValuesAreConvertedWithTheNullCheck) {
    expectCases({
        {"sh.marginLeft = null; 1", "1", {"setmarginLeft|_vgRuntimeStyle|"}},
        {"sh.marginLeft = undefined; 1", "1", {"setmarginLeft|_vgRuntimeStyle|undefined"}},
        {"sh.marginLeft = {toString() { throw new Error('no'); }}; 'went on'", "went on", {"setmarginLeft|_vgRuntimeStyle|"}},
        {"k.item = '\\u00e9\\n'; 1", "1", {"itemAttrSetter|array|??"}},
        {"var runs = 0; sh.rotation = {toString() { ++runs; return 'r'; }}; runs", "1", {}},
        {"var seen = 0; k.dashstyle = {toString() { ++seen; return 'd'; }}; seen", "1", {}},
    });
}

// Objects, functions, arrays, String objects, null and undefined are left out of the report, and
// strings are put in lower case: `{}, 'ABC', 2, true, null` leaves `abc|2|true`. The answer is
// true even with no arguments. The interface names differ in case between shape and stroke and
// must match exactly.
TEST_F(VMLElementBindingsTest, ComponentProbesKeepBooleansDatesStringsAndNumbers) {
    expectCases({
        {"sh.isComponentInstalled({}, 'ABC', 2, true, null)", "true",
         {"isComponentInstalled|htmlVShapelement|abc|2|true"}},
        {"k.isComponentInstalled()", "true", {"isComponentInstalled|htmlvstrokelement"}},
        {"k.isComponentInstalled(undefined, function() {}, [1], new String('S'), 'MiXeD\\u00c9', 1.5, false)", "true",
         {"isComponentInstalled|htmlvstrokelement|mixed?|1.5|false"}},
        {"sh.hasOwnProperty('isComponentInstalled') && !('isComponentInstalled' in Object.getPrototypeOf(sh))", "true", {}},
        {"delete sh.isComponentInstalled; typeof sh.isComponentInstalled", "function", {}},
    });
}

TEST_F(VMLElementBindingsTest, DatesAreReportedInTheEnginesText) {
    // Drops what was recorded earlier, so that the comparison below sees this script's report
    // alone.
    takeReports();
    // The text of a date depends on the time zone, so the script returns the expected text itself,
    // lower-cased as the report has it.
    const std::string text = page("var d = new Date(86400000); sh.isComponentInstalled(d); String(d).toLowerCase()");
    EXPECT_EQ(takeReports(), std::vector<std::string>{"isComponentInstalled|htmlVShapelement|" + text});
}

TEST_F(VMLElementBindingsTest, WithoutTheReportSlotEverythingCompletes) {
    // With the slot empty, the same writes and probes must still run to the end and give their
    // usual results.
    kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    EXPECT_EQ(page("sh._vgRuntimeStyle.marginLeft = '1px'; k.dashstyle.array.length = 2; k.array.item = 3; "
                   "sh.isComponentInstalled('a') && k.isComponentInstalled()"),
              "true");
    EXPECT_TRUE(takeReports().empty());
}

// Objects of these interfaces without an element read nothing and report nothing; the probe needs
// no element but keeps its receiver check.
TEST_F(VMLElementBindingsTest, ReceiversWithoutTheirElement) {
    // `n` is made in the first case and used by the next two, so their order matters. Without an
    // element a chain property reads undefined instead of returning its receiver.
    expectCases({
        {"var n = new (sh.constructor)(); String(n._vgRuntimeStyle)", "undefined", {}},
        {"n.marginLeft = '1px'; new (k.constructor)().length = 3; 1", "1", {}},
        {"n.isComponentInstalled('A')", "true", {"isComponentInstalled|htmlVShapelement|a"}},
        {"try { sh.isComponentInstalled.call(k) } catch (e) { e.message }", "Illegal invocation", {}},
        {"try { k.isComponentInstalled.call({}) } catch (e) { e.message }", "Illegal invocation", {}},
    });
}

}  // namespace
}  // namespace WebCore
