// Elements in a page context: the fixed layout numbers, the attribute methods, the setAttribute
// report on the kinds that load or run content, the body-wide tag search and the on-event rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;

// <head><title>x</title><div></div></head><body><div id=a title=t><p></p><span></span></div>
// <table onclick=go()><tbody><tr><td><div></div></td></tr></tbody></table> and one element of each
// reported kind.
class ElementBindingTest : public PageTest {
protected:
    // Builds the page after the base setup. The scripts in the cases rely on the globals `tag` and
    // `a` defined here, and on the exact tree, since several expectations are counts over it.
    void SetUp() override {
        PageTest::SetUp();
        // The extra div appended to the head lets a search of the whole document be told apart
        // from one limited to the body. `tag` looks at direct children of the body and compares
        // upper-case node names, so it finds neither nested elements nor lower-case arguments.
        page("document.write('<html><head><title>x</title></head><body><div id=a title=t><p></p><span></span></div>"
             "<table onclick=go()><tbody><tr><td><div></div></td></tr></tbody></table>"
             "<iframe></iframe><SCRIPT></SCRIPT><object></object><applet></applet><embed><frame></body></html>');"
             "document.head.appendChild(document.createElement('div'));"
             "function tag(name) { for (var n = document.body.firstChild; n; n = n.nextSibling)"
             "  if (n.nodeName === name) return n; }"
             "var a = tag('DIV');");
        // Takes whatever reports building the page produced, so that the first case is compared
        // against its own reports alone.
        takeReports();
    }
};

// Writes to the scroll offsets still convert their value, once, and then discard it: valueOf runs,
// the read stays 1, and an exception thrown by valueOf reaches the caller. The scrollByLines case
// checks the same conversion, with n ending at 1. Joining the two rectangle results gives just a
// comma, since null and undefined both join as empty text.
TEST_F(ElementBindingTest, LayoutNumbersAreFixed) {
    expectCases({
        {"[a.offsetLeft, a.offsetTop, a.offsetWidth, a.offsetHeight, a.clientTop, a.clientWidth, a.clientHeight].join()",
         "0,1,1,1,1,1,1", {}},
        {"[a.scrollLeft, a.scrollTop, a.scrollWidth, a.scrollHeight].join()", "1,1,1,1", {}},
        {"a.clientLeft === null && a.offsetParent === null", "true", {}},
        {"a.scrollTop = 100; a.scrollTop", "1", {}},
        {"var runs = 0; a.scrollLeft = {valueOf() { ++runs; return 7; }}; runs + ',' + a.scrollLeft", "1,1", {}},
        {"try { a.scrollTop = {valueOf() { throw 'no'; }}; 'set' } catch (e) { e }", "no", {}},
        {"a.offsetLeft = 5; a.offsetLeft", "0", {}},
        {"[a.getClientRects(), a.getBoundingClientRect()].join() === ','", "true", {}},
        {"[typeof a.focus(), typeof a.blur(), typeof a.scrollIntoView(true), typeof a.scrollByPages(2)].join()",
         "undefined,undefined,undefined,undefined", {}},
        {"var n = 0; a.scrollByLines({valueOf() { return ++n; }}); a.scrollIntoViewIfNeeded(); n", "1", {}},
    });
}

// An element contains itself. Arguments that are no node, or are missing, give false without
// throwing, as does a node outside the subtree such as the document or the title's text.
TEST_F(ElementBindingTest, TreeAndTagReads) {
    expectCases({
        {"[a.tagName, a.firstElementChild.tagName, a.lastElementChild.tagName, a.childElementCount].join()",
         "DIV,P,SPAN,2", {}},
        {"a.firstElementChild.nextElementSibling === a.lastElementChild && a.lastElementChild.previousElementSibling"
         " === a.firstElementChild", "true", {}},
        {"String(a.firstElementChild.firstElementChild) + a.firstElementChild.childElementCount", "null0", {}},
        {"a.contains(a) && a.contains(a.firstChild) && !a.firstChild.contains(a)", "true", {}},
        {"[a.contains(tag('TABLE').firstChild), a.contains({}), a.contains()].join()", "false,false,false", {}},
        {"a.contains(document) + ',' + a.contains(document.head.firstChild.firstChild)", "false,false", {}},
    });
}

// The three divs are the one in the head, `a`, and the one in the table cell. The body and the
// TBODY both find 3, so their search is not limited to their descendants, while the TABLE finds
// just its own 1. A call without a name matches nothing.
TEST_F(ElementBindingTest, BodyLikeElementsSearchTheWholeDocument) {
    expectCases({
        {"document.body.getElementsByTagName('div').length", "3", {}},
        {"tag('TABLE').firstChild.getElementsByTagName('div').length", "3", {}},
        {"tag('TABLE').getElementsByTagName('div').length", "1", {}},
        {"a.getElementsByTagName('*').length + ',' + a.getElementsByTagName().length", "2,0", {}},
        {"a.getElementsByTagNameNS('*', 'p').length + ',' + a.getElementsByClassName('x').length", "1,0", {}},
    });
}

// An absent attribute reads as null through getAttribute but as an empty string through
// getAttributeNS. Leaving out the value stores the text "undefined". A malformed name throws
// undefined, so typeof e tells that case from the 'set' marker. Later cases remove what earlier
// ones added, so their order matters.
TEST_F(ElementBindingTest, AttributeMethods) {
    expectCases({
        {"String(a.getAttribute('absent')) + ',' + JSON.stringify(a.getAttributeNS(null, 'absent'))", "null,\"\"", {}},
        {"a.getAttribute('title') + a.hasAttribute('title') + a.hasAttribute('absent')", "ttruefalse", {}},
        {"a.setAttribute('src'); a.getAttribute('src')", "undefined", {}},
        {"a.setAttribute('data-x', 5); typeof a.getAttribute('data-x')", "string", {}},
        {"a.removeAttribute('data-x'); a.removeAttribute('never'); a.hasAttribute('data-x')", "false", {}},
        {"try { a.setAttribute('1 bad', 'v'); 'set' } catch (e) { typeof e }", "undefined", {}},
        {"a.setAttributeNS(null, 'q', 'r'); a.getAttributeNS(null, 'q') + a.hasAttributeNS(null, 'q')", "rtrue", {}},
        {"a.removeAttributeNS(null, 'q'); a.hasAttributeNS(null, 'q')", "false", {}},
        {"var at = a.getAttributeNode('title'); at.nodeType + ',' + (a.getAttributeNodeNS(null, 'title') === at)",
         "2,true", {}},
        {"String(a.getAttributeNode('absent'))", "null", {}},
    });
}

// The cases follow one attribute node through its ownership. It is removed from `a`, then put
// back, which returns null because nothing was replaced. While `a` owns it, the TABLE can neither
// adopt it nor remove it, and both attempts throw undefined.
TEST_F(ElementBindingTest, AttrArgumentsAreChecked) {
    expectCases({
        {"var at = a.getAttributeNode('title'); a.removeAttributeNode(at) === at && !a.hasAttribute('title')",
         "true", {}},
        {"String(a.setAttributeNode(at)) + a.getAttribute('title')", "nullt", {}},
        {"var other = tag('TABLE'); try { other.setAttributeNode(at); 'set' } catch (e) { typeof e }", "undefined", {}},
        {"try { tag('TABLE').removeAttributeNode(at); 'removed' } catch (e) { typeof e }", "undefined", {}},
    });
    // Includes an Attr made by `new`, which has the right class but no native attribute behind it.
    // It must be refused just like a plain object or an element.
    const char* notAttrs[] = {"a", "{}", "null", "undefined", "a.firstChild", "new Attr()"};
    for (const char* value : notAttrs) {
        for (const char* method : {"setAttributeNode", "setAttributeNodeNS", "removeAttributeNode"}) {
            // Six values with three methods make eighteen scripts. The 'no throw' text keeps a
            // call that quietly returns from passing as one that threw undefined.
            const std::string script =
                std::string("try { a.") + method + "(" + value + "); 'no throw' } catch (e) { String(e) }";
            EXPECT_EQ(page(script), "undefined") << script;
        }
    }
}

// Selector results stay within the receiver's descendants, so the P does not find itself and
// answers null and 0. An empty or malformed selector throws undefined, and the 'found' text would
// show up if it returned normally.
TEST_F(ElementBindingTest, SelectorsRaiseSyntaxErrorsAsUndefined) {
    expectCases({
        {"a.querySelector('span').parentNode === a && a.querySelectorAll('span').item(0).parentNode === a", "true", {}},
        {"String(a.firstChild.querySelector('p')) + ',' + a.firstChild.querySelectorAll('p').length", "null,0", {}},
        {"try { a.querySelector(''); 'found' } catch (e) { String(e) }", "undefined", {}},
        {"try { a.querySelectorAll('[['); 'found' } catch (e) { String(e) }", "undefined", {}},
    });
}

TEST_F(ElementBindingTest, SetAttributeReportsTheKindsThatLoadContent) {
    expectCases({
        {"tag('IFRAME').setAttribute('src', 'http://x/'); tag('IFRAME').getAttribute('src')", "http://x/",
         {"setAttribute|document.iframe|src|http://x/"}},
        {"a.setAttribute('src', 'http://x/')", "undefined", {}},
        {"tag('SCRIPT').setAttribute('Src', 'a.js')", "undefined", {"setAttribute|document.script|Src|a.js"}},
        {"tag('OBJECT').setAttribute('data', 'x')", "undefined", {"setAttribute|document.object|data|x"}},
        {"tag('APPLET').setAttribute('code', 'x')", "undefined", {"setAttribute|document.applet|code|x"}},
        {"tag('EMBED').setAttribute('src', 'x')", "undefined", {}},
        {"document.createElement('frame').setAttribute('src', 'f')", "undefined",
         {"setAttribute|document.frame|src|f"}},
        {"tag('IFRAME').setAttribute('width')", "undefined", {"setAttribute|document.iframe|width|undefined"}},
        {"tag('IFRAME').setAttribute('t', '\\u00e9\\n')", "undefined", {"setAttribute|document.iframe|t|??"}},
        {"try { tag('IFRAME').setAttribute('', 'v'); 'set' } catch (e) { typeof e }", "undefined",
         {"setAttribute|document.iframe||v"}},
    });
}

// Assigning a function to onclick leaves the read at null. The names answer to `in` but are
// missing from Object.keys and from for-in, so they exist without being enumerable.
TEST_F(ElementBindingTest, OnEventRowsReadListenersAndIgnoreWrites) {
    expectCases({
        {"String(a.onclick) + String(a.onselectstart)", "nullnull", {}},
        // The markup's handler is compiled on its first read.
        {"String(tag('TABLE').onclick) + tag('TABLE').getAttribute('onclick')", "function onclick(event) {\n  go()\n}go()",
         {}},
        {"a.onclick = function() {}; String(a.onclick)", "null", {}},
        {"Object.keys(a).indexOf('onclick') + ',' + ('onclick' in a)", "-1,true", {}},
        {"var on = 0; for (var k in a) if (k.startsWith('on')) ++on; on", "0", {}},
    });
}

// For-in walks the instance rows most-derived interface first, then the prototype methods the
// same way, then the node constants; each table in its own order, on-event rows left out.
TEST_F(ElementBindingTest, ForInOrder) {
    // `k` comes from an element without a native node and `h` from the page's div, which adds the
    // names of its more derived interfaces.
    page("var k = []; for (var x in new Element()) k.push(x); var h = []; for (var y in a) h.push(y);");
    // The sampled indexes are the edges of five groups: 0 to 19 Element rows, 20 to 36 Node rows,
    // 37 to 63 Element methods, 64 to 81 Node methods, and 82 to 99 constants, together 100. On
    // the div, 15 names come before tagName, and nodeName follows 20 later at 35, the same
    // distance as in `k`. Adding or moving a table entry shifts these numbers.
    expectCases({
        {"k.length", "100", {}},
        {"[k[0], k[19], k[20], k[36], k[37], k[63], k[64], k[81], k[82], k[99]].join()",
         "tagName,childElementCount,nodeName,parentElement,getAttribute,getBoundingClientRect,insertBefore,"
         "dispatchEvent,ELEMENT_NODE,DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC", {}},
        {"[h.length, h[0], h.indexOf('tagName'), h.indexOf('nodeName'), h.indexOf('onclick')].join()",
         "120,id,15,35,-1", {}},
    });
}

// Repeated reads must return the identical object, and two elements must not share one. Assigning
// a number does not replace it.
TEST_F(ElementBindingTest, StyleIsOneDeclarationPerElement) {
    expectCases({
        {"typeof a.style + ',' + (a.style === a.style) + ',' + (a.style !== a.firstChild.style)", "object,true,true", {}},
        {"a.style = 1; typeof a.style", "object", {}},
    });
}

// An element made by `new` passes the receiver check, so its setAttribute throws undefined, while
// the document fails that check and gets a TypeError. Missing answers join as empty text, but
// offsetTop still gives 1 because that number needs no native element.
TEST_F(ElementBindingTest, NativeLessElementsAndWrongReceivers) {
    expectCases({
        {"try { Element.prototype.setAttribute.call(new Element(), 'src', 'x'); 'set' } catch (e) { String(e) }",
         "undefined", {}},
        {"try { Element.prototype.setAttribute.call(document, 'src', 'x') } catch (e) { e.constructor.name + e.message }",
         "TypeErrorIllegal invocation", {}},
        {"var e = new Element(); [e.tagName, e.style, e.offsetTop, e.getAttribute('x'), e.hasAttribute('x')].join()",
         ",,1,,", {}},
        {"var e = new Element(); [e.getElementsByTagName('p'), e.querySelector('p'), e.firstElementChild].join()", ",,", {}},
    });
}

}  // namespace
}  // namespace WebCore
