// Attr, CharacterData, DocumentFragment, DocumentType and Entity in a page: the offset checks and
// their conversion order, the data setter's null check, the attribute value setter and the fixed
// members.
#include <gtest/gtest.h>

#include "dom/Attr.h"
#include "dom/Comment.h"
#include "dom/DocumentFragment.h"
#include "dom/DocumentType.h"
#include "dom/Text.h"
#include "html/HTMLNames.h"
#include "support/BoundPage.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::BoundPageTest;
using bindingstest::ScriptCase;

// Fixture that keeps one comment node and one titled div alive for a whole test and exposes them
// to script as c and el. Native assertions and page scripts therefore look at the same two nodes.
class CharacterDataBindingsTest : public BoundPageTest {
protected:
    // The base class sets up first, because creating the comment needs its document and binding
    // the names needs its page.
    void SetUp() override {
        BoundPageTest::SetUp();
        comment = Comment::create(document, String("hello"));
        bind("c", comment.get());
        owner = element("div", {{"title", "t"}});
        bind("el", owner.get());
    }
    // The node references are dropped before the base teardown, so neither node is still held here
    // when the page goes away.
    void TearDown() override {
        comment = nullptr;
        owner = nullptr;
        BoundPageTest::TearDown();
    }
    // Runs the cases in order in one page. Globals and node state left by one script are visible
    // to the next, so reordering a list can change its results. The script text is attached to a
    // failure.
    void expectScripts(std::initializer_list<ScriptCase> cases) {
        for (const ScriptCase& c : cases)
            EXPECT_EQ(page(c.script), c.expected) << c.script;
    }
    CountedPtr<Comment> comment;
    CountedPtr<Element> owner;
};

// Each script starts from c.data = 'hello'; `ran` tells whether a later argument was converted.
TEST_F(CharacterDataBindingsTest, OffsetsAndCountsAreCheckedInArgumentOrder) {
    // The object `later` defines both conversions because it stands in for a count, which takes
    // valueOf, and for a string, which takes toString. Either one sets `ran`, so a false value
    // proves the call threw before reaching that argument.
    const char* prefix = "c.data = 'hello'; var ran = false; var later = {valueOf() { ran = true; return 1; }, "
                         "toString() { ran = true; return 'x'; }}; ";
    // Numbers wrap to 32 signed bits: 4294967295 becomes -1 and 2147483648 becomes negative, so
    // both throw, while NaN becomes 0. The thrown value is undefined itself, hence String(e) gives
    // "undefined". A negative offset is refused before the next argument is converted, but an
    // offset past the end is found afterwards: insertData(-1, later) leaves ran false,
    // insertData(6, later) leaves it true. An offset equal to the length 5 is accepted, and an
    // oversized count is clipped, so deleteData(2, 100) leaves "he".
    const ScriptCase cases[] = {
        {"c.substringData(1, 3)", "ell"},
        {"c.substringData(5, 1) === ''", "true"},
        {"c.substringData(NaN, Infinity) === ''", "true"},
        {"c.substringData(1, NaN) === ''", "true"},
        {"c.substringData(2, 2147483647)", "llo"},
        {"try { c.substringData(-1, later) } catch (e) { String(e) + ran }", "undefinedfalse"},
        {"try { c.substringData(0, -1) } catch (e) { String(e) }", "undefined"},
        {"try { c.substringData(4294967295, later) } catch (e) { String(e) + ran }", "undefinedfalse"},
        {"try { c.substringData(6, 1) } catch (e) { String(e) }", "undefined"},
        {"try { c.substringData({valueOf() { throw 'first'; }}, later) } catch (e) { e + ran }", "firstfalse"},
        {"try { c.deleteData(0, 2147483648) } catch (e) { String(e) + c.data }", "undefinedhello"},
        {"c.deleteData(1, 2147483647); c.data", "h"},
        {"c.deleteData(2, 100); c.data", "he"},
        {"try { c.deleteData(6, 0) } catch (e) { String(e) + c.data }", "undefinedhello"},
        {"c.insertData(5, '!'); c.data", "hello!"},
        {"try { c.insertData(-1, later) } catch (e) { String(e) + ran + c.data }", "undefinedfalsehello"},
        {"try { c.insertData(6, later) } catch (e) { String(e) + ran + c.data }", "undefinedtruehello"},
        {"c.replaceData(1, 3, 'EY'); c.data", "hEYo"},
        {"try { c.replaceData(1, -3, later) } catch (e) { String(e) + ran + c.data }", "undefinedfalsehello"},
        {"c.appendData(null); c.appendData(); c.data", "hellonullundefined"},
        {"String(c.appendData('!')) + c.data + c.length", "undefinedhello!6"},
    };
    // The prefix is prepended to each script, so data is 'hello' and ran is false again whatever
    // the preceding case deleted or inserted.
    for (const ScriptCase& c : cases)
        EXPECT_EQ(page(std::string(prefix) + c.script), c.expected) << c.script;
}

// Null empties the data, whereas undefined and 12 go through ordinary string conversion. Length
// counts UTF-16 units, so one character written as a surrogate pair counts 2.
TEST_F(CharacterDataBindingsTest, DataTakesTheNullCheckAndLengthCountsUnits) {
    expectScripts({
        {"c.data = null; c.data === '' && c.length === 0", "true"},
        {"c.data = ''; c.data === ''", "true"},
        {"c.data = undefined; c.data", "undefined"},
        {"c.data = 12; typeof c.data", "string"},
        {"c.data = '\\ud83d\\ude00'; c.length", "2"},
        {"c.data = 'x'; c.nodeValue", "x"},
    });
    // Reads the native node after the last script wrote 'x', proving that the setter reached the
    // node and not just a property on its wrapper.
    EXPECT_EQ(comment->data(), String("x"));
}

// One unit from offset 1 of "abc" is "b", and the length 3 is appended to it, giving "b3". The
// comment must still report its own class name although it shares these members with the text
// node.
TEST_F(CharacterDataBindingsTest, TextAndCommentShareTheCharacterDataMembers) {
    CountedPtr<Text> text = Text::create(document, String("abc"));
    bind("t", text.get());
    expectScripts({
        {"t.substringData(1, 1) + t.length", "b3"},
        {"t instanceof CharacterData && c instanceof CharacterData && c instanceof Comment", "true"},
        {"Object.prototype.toString.call(c)", "[object Comment]"},
    });
}

// The variable `a` from the first script stays a page global, so the later scripts, including the
// separate call after the native check, use the same attribute node.
TEST_F(CharacterDataBindingsTest, AttrMembersAndTheValueSetter) {
    expectScripts({
        {"var a = el.attributes.getNamedItem('title'); a.name + a.value + a.specified", "titlettrue"},
        {"a.ownerElement === el && a.style === null", "true"},
        {"a instanceof Attr && !(a instanceof CharacterData)", "true"},
        {"a.value = 'changed'; a.value + a.firstChild.data", "changedchanged"},
    });
    // A write to the attribute node must show up in three places: its own value, its text child
    // and the owning element, which is read natively here.
    EXPECT_EQ(owner->getAttribute(String("title")), String("changed"));
    expectScripts({{"a.value = 5; a.value", "5"}});
    EXPECT_EQ(owner->getAttribute(String("title")), String("5"));
}

// Covers members with fixed answers. The fragment really has a div child, as childNodes.length of
// 1 shows, yet both selector methods answer undefined. Writing the doctype's name leaves it
// "html".
TEST_F(CharacterDataBindingsTest, DoctypeFragmentAndEntityAnswers) {
    // The system identifier is passed as String(), and script reads it back as null, unlike the
    // public identifier given beside it.
    CountedPtr<DocumentType> doctype = DocumentType::create(document, String("html"), String("-//W3C//DTD HTML 4.01//EN"), String());
    bind("dt", doctype.get());
    CountedPtr<DocumentFragment> fragment = DocumentFragment::create(document);
    ExceptionCode code = 0;
    fragment->appendChild(element("div"), code);
    bind("f", fragment.get());
    expectScripts({
        {"dt.name + '|' + dt.publicId", "html|-//W3C//DTD HTML 4.01//EN"},
        {"[dt.systemId, dt.internalSubset, dt.entities, dt.notations].map(String).join()", "null,null,null,null"},
        {"dt.name = 'x'; dt.name", "html"},
        {"[f.querySelector('div'), f.querySelectorAll('div')].map(String).join() + f.childNodes.length",
         "undefined,undefined1"},
        {"var n = new Entity(); [n.publicId, n.systemId, n.notationName].map(String).join()", "null,null,null"},
    });
}

// Objects that are no node wrappers of the interface: every member answers undefined and changes nothing.
TEST_F(CharacterDataBindingsTest, ReceiversWithoutTheirNode) {
    // Two kinds of receiver differ here. An object made by `new` passes the receiver check but
    // carries no node, so reads give undefined. A plain object or a div fails the check in the
    // method call and throws "Illegal invocation". Object.create(c) still reads "hello", because
    // the lookup finds c on the prototype chain.
    expectScripts({
        {"String(new Attr().value) + String(new Attr().name)", "undefinedundefined"},
        {"var x = new Attr(); x.value = 'v'; String(x.value)", "undefined"},
        {"var o = Object.create(c); String(o.data)", "hello"},
        {"String(new Comment().data) + String(new CharacterData().length)", "undefinedundefined"},
        {"new Comment().data = 'y'; c.data", "hello"},
        {"try { CharacterData.prototype.substringData.call({}, 0, 1) } catch (e) { e.message }", "Illegal invocation"},
        {"try { c.deleteData.call(el, 0, 1) } catch (e) { e.message }", "Illegal invocation"},
        {"String(new DocumentType().name) + String(new DocumentType().entities)", "undefinedundefined"},
        {"String(new Attr().ownerElement)", "undefined"},
    });
}

}  // namespace
}  // namespace WebCore
