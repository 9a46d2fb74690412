// Object and applet elements in a page: the class id reported once per element with the "hasprint"
// mark, "Read Property: " lines and new emulated objects for missing properties, reported writes,
// the call form, and the two attribute tables.
#include <gtest/gtest.h>

#include "events/host_events.h"
#include "support/BoundPage.h"

namespace WebCore {
namespace {

using bindingstest::BoundPageTest;
using Reports = std::vector<std::string>;

// Used both for the element's attribute and for the report expected from it, so the two cannot
// drift apart.
constexpr char kFlash[] = "clsid:d27cdb6e-ae6d-11cf-96b8-444553540000";

// The elements differ in what a class id report can say: movie has an id, named only a name, bare
// neither, and plain has no class id to report. The applet stands beside them to show where its
// interface behaves differently.
class PlugInElementBindingsTest : public BoundPageTest {
protected:
    void SetUp() override {
        BoundPageTest::SetUp();
        movie = element("object", {{"id", "movie"}, {"classid", kFlash}});
        named = element("object", {{"name", "player"}, {"classid", "clsid:1"}});
        bare = element("object", {{"classid", "clsid:2"}});
        plain = element("object", {{"hspace", "12"}, {"vspace", "x12"}});
        applet = element("applet", {{"hspace", "12px"}, {"code", "A.class"}});
        bind("movie", movie.get());
        bind("named", named.get());
        bind("bare", bare.get());
        bind("plain", plain.get());
        bind("applet", applet.get());
    }
    void TearDown() override {
        // The element references are dropped before the base class takes the page down.
        movie = named = bare = plain = applet = nullptr;
        BoundPageTest::TearDown();
    }
    // Keeps the level 1 lines that begin with the read prefix, in the order logged; rfind with
    // position 0 matches only at the start of a line.
    std::vector<std::string> readLines() {
        std::vector<std::string> lines;
        for (const std::string& line : logsAt(1)) {
            if (line.rfind("Read Property: ", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    CountedPtr<Element> movie, named, bare, plain, applet;
};

// The first missing property reports the class id and sets hasprint to "1"; movie.Other then
// reports nothing more. Each such read makes a fresh object, so movie.Other !== movie.Other, and
// each is logged, which is why Other appears twice below. An element without a class id still
// answers with an object.
TEST_F(PlugInElementBindingsTest, MissingPropertiesReportTheClassIdOnceAndLogEveryRead) {
    expectCases({
        {"var v = movie.GetVariable; typeof v !== 'undefined' && v !== movie", "true",
         {std::string("getclassid|document.OBJECT[movie]|") + kFlash}},
        {"movie.Other !== movie.Other", "true", {}},
        {"named.Play !== undefined", "true", {"getclassid|document.OBJECT[player]|clsid:1"}},
        {"bare.Stop !== undefined", "true", {"getclassid|document.OBJECT|clsid:2"}},
        {"plain.Anything !== undefined", "true", {}},
        {"movie.attributes.getNamedItem('hasprint').value", "1", {}},
    });
    EXPECT_EQ(readLines(), (std::vector<std::string>{"Read Property: GetVariable", "Read Property: Other",
                                                     "Read Property: Other", "Read Property: Play",
                                                     "Read Property: Stop", "Read Property: Anything"}));
}

// Code and type are empty strings here, so the first result begins with the two typeof answers. A
// write by index is stored without a report.
TEST_F(PlugInElementBindingsTest, RealPropertiesAreOrdinaryReads) {
    expectCases({
        {"movie.code + movie.type + typeof movie.getSVGDocument + typeof movie.appendChild + movie.nodeName",
         "functionfunctionOBJECT", {}},
        {"String(movie.getSVGDocument()) + String(movie.contentDocument)", "undefinedundefined", {}},
        {"String(movie) === '[object HTMLObjectElement]' && movie.valueOf() === movie", "true", {}},
        {"String(movie[Symbol.iterator])", "undefined", {}},
        {"movie[3] = 'x'; movie[3]", "x", {}},
    });
    EXPECT_TRUE(readLines().empty());
}

// The report carries the value as a string while the property keeps the value itself: null is
// reported as "null" but reads back as null. A known attribute such as align is reported and also
// reaches the attribute map. Once stored, Foo is no longer missing, so reading it logs nothing.
TEST_F(PlugInElementBindingsTest, WritesAreReportedThenStored) {
    expectCases({
        {"movie.Foo = 1; movie.Foo", "1", {"setAttribute|document.OBJECT|Foo|1"}},
        {"movie.Foo", "1", {}},
        {"movie.align = 'left'; movie.align + movie.attributes.getNamedItem('align').value", "leftleft",
         {"setAttribute|document.OBJECT|align|left"}},
        {"movie.Bar = {toString() { return 'b\\u00e9'; }}; 1", "1", {"setAttribute|document.OBJECT|Bar|b\xc3\xa9"}},
        {"movie.Nothing = null; movie.Nothing === null", "true", {"setAttribute|document.OBJECT|Nothing|null"}},
    });
    EXPECT_TRUE(readLines().empty());
}

// Arguments are ignored, and typeof stays "object" although the element can be called.
TEST_F(PlugInElementBindingsTest, TheElementAnswersCallsWithItself) {
    expectCases({
        {"movie() === movie && movie(1, 'a') === movie && typeof movie", "object", {}},
        {"typeof applet", "object", {}},
    });
}

// On an object element hspace is a number: "12" reads as 12, "x12" as 0, and writing '7.9' stores
// 7 though the report keeps "7.9". The applet returns its text unchanged and its writes are not
// reported. In the vspace row toString supplies the report before valueOf throws, so the report is
// out while the attribute keeps its old value. Null removes a text attribute instead of storing
// the word.
TEST_F(PlugInElementBindingsTest, ObjectAndAppletAttributeTables) {
    expectCases({
        {"plain.hspace + '|' + plain.vspace + '|' + typeof plain.hspace", "12|0|number", {}},
        {"plain.hspace = '7.9'; plain.attributes.getNamedItem('hspace').value", "7", {"setAttribute|document.OBJECT|hspace|7.9"}},
        {"var v = {valueOf() { throw 'no'; }, toString() { return 'v'; }}; try { plain.vspace = v } catch (e) { e + plain.vspace }",
         "no0", {"setAttribute|document.OBJECT|vspace|v"}},
        {"applet.hspace + '|' + typeof applet.hspace + '|' + applet.code", "12px|string|A.class", {}},
        {"applet.codeBase = 'http://e/'; applet.attributes.getNamedItem('codebase').value", "http://e/", {}},
        {"applet.name = null; applet.attributes.getNamedItem('name') === null && applet.name === ''", "true", {}},
        {"plain.declare + '|' + (plain.declare = 1, plain.declare) + '|' + plain.attributes.getNamedItem('declare').value",
         "false|true|", {"setAttribute|document.OBJECT|declare|1"}},
        {"plain.codeBase = null; plain.codeBase === '' && plain.attributes.getNamedItem('codebase') === null", "true",
         {"setAttribute|document.OBJECT|codeBase|null"}},
        {"plain.name = 'n'; plain.name + String(plain.form)", "nnull", {"setAttribute|document.OBJECT|name|n"}},
        {"applet.Missing === undefined", "true", {}},
    });
    EXPECT_TRUE(readLines().empty());
}

// The name is logged one UTF-16 unit per byte of its UTF-8 text.
TEST_F(PlugInElementBindingsTest, NonAsciiNamesAreLoggedBytewise) {
    EXPECT_EQ(page("movie['\\u00e9t\\u00e9'] !== undefined"), "true");
    // Each accented letter takes two bytes in UTF-8, so the name of three characters is logged as
    // five units.
    EXPECT_EQ(readLines(), std::vector<std::string>{"Read Property: \xc3\xa9t\xc3\xa9"});
}

// The hasprint mark and the emulated objects do not depend on anyone listening, so both must work
// with the two slots empty.
TEST_F(PlugInElementBindingsTest, WithoutReportAndLogSlotsTheMarkIsStillSet) {
    kova::HostEvents::unregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    kova::HostEvents::unregisterEvent(LUMO_EVENT_LOG);
    EXPECT_EQ(page("movie.GetVariable('$version'); movie.Foo = 2; typeof movie.Play"), "object");
    EXPECT_EQ(movie->getAttribute(String("hasprint")), String("1"));
}

// Objects of the interface without an element: nothing is reported, logged or made.
TEST_F(PlugInElementBindingsTest, ReceiversWithoutTheirElement) {
    // The constructor is reached through an existing element. Its instance has no element behind
    // it, so a missing property is plain undefined, not a new object, and n.bar is kept as an
    // ordinary property.
    expectCases({
        {"var n = new (movie.constructor)(); String(n.foo)", "undefined", {}},
        {"n.bar = 1; n.bar + String(n.code)", "1undefined", {}},
    });
    EXPECT_TRUE(readLines().empty());
}

}  // namespace
}  // namespace WebCore
