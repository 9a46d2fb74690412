/*
 * Builds a small document through the DOM, exposes it to script and checks what the node, text,
 * attribute map, node list and collection bindings answer. SetUp makes the tree and binds the
 * globals doc, body, all and images; each table then pairs a script with its result as a string.
 * Rows of one table run in order against the same globals, so later rows use variables declared by
 * earlier ones and see the tree as those left it. One test also registers a log callback, which
 * passes its lines to the test through a shared vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/HTMLCollection.h"
#include "dom/Text.h"
#include "events/host_events.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/NodeDocumentTest.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::ScriptCase;

// The callback is a plain function without a pointer to the fixture, so its lines are gathered at
// namespace scope. The logging test clears the vector before each script.
std::vector<std::string> logLines;

// Flattens one log event into "level|text|file|line", the form the logging test compares, such as
// "0|GenericNode Getter foo|V8GenericNode.cpp|145".
void recordLog(int level, const char16_t* text, const char* sourceFile, int line, intptr_t) {
    std::string narrow;
    // The text has to end with a zero unit. Each UTF-16 unit is cut to its low byte, which keeps
    // ASCII messages intact.
    for (const char16_t* unit = text; *unit; ++unit)
        narrow += static_cast<char>(*unit);
    const std::string file(sourceFile);
    // Directories are dropped so that expectations do not depend on the path. Without a slash
    // rfind gives npos, adding 1 wraps to 0, and the whole name is kept.
    const std::string base = file.substr(file.rfind('/') + 1);
    logLines.push_back(std::to_string(level) + "|" + narrow + "|" + base + "|" + std::to_string(line));
}

// A document of the stand-in DOM (not an HTML one, so names keep their case):
// <html><body><div id=q foo=abc>one</div><img name=n><img name=n><div id=length></div></body></html>
class NodeBindingsTest : public bindingstest::NodeDocumentTest {
protected:
    void SetUp() override {
        NodeDocumentTest::SetUp();
        installConstructors();
        ExceptionCode code = 0;
        CountedPtr<Element> q = child("div");
        q->setAttribute("id", "q", code);
        q->setAttribute("foo", "abc", code);
        q->appendChild(document->createTextNode("one"), code);
        // Two images share one name so that a lookup of n has several matches and has to answer
        // with a list instead of one element.
        child("img")->setAttribute("name", "n", code);
        child("img")->setAttribute("name", "n", code);
        // The id collides with the collection's own length property; all.length must still be the
        // number 6.
        child("div")->setAttribute("id", "length", code);
        ASSERT_EQ(code, 0);
        // The collection counts html, body, div, img, img, div in document order, so all[2] is the
        // div with id q and all[6] is past the end.
        all = document->all();
        v8::Local<v8::Context> current = context.Get(isolate);
        bind("doc", document.get());
        bind("body", body.get());
        bind("all", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, all.get()));
        bind("images", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, document->images().get()));
    }
    void TearDown() override {
        // The collection goes before the base class tears down the document it was taken from.
        all = nullptr;
        NodeDocumentTest::TearDown();
    }
    // Appends at the end of body, so the order of calls in SetUp fixes the child indices the
    // scripts rely on.
    CountedPtr<Element> child(const char* tag) {
        CountedPtr<Element> made = domtest::element(document.get(), tag);
        ExceptionCode code = 0;
        body->appendChild(made, code);
        return made;
    }

    CountedPtr<HTMLCollection> all;
};

// join() turns null into an empty string, so a separate JSON row shows that nodeValue and prefix
// really are null. A result of "undefined" from a catch block means that the call threw the value
// undefined instead of an Error; "no" would mean it did not throw. Writes to the constants are
// ignored silently.
TEST_F(NodeBindingsTest, NodeAttributesAndConstants) {
    const ScriptCase cases[] = {
        {"[doc.nodeType, body.nodeType, body.firstChild.firstChild.nodeType].join()", "9,1,3"},
        {"[body.nodeName, body.firstChild.firstChild.nodeName, body.localName].join()", "body,#text,body"},
        {"body.parentNode.parentNode === doc && body.ownerDocument === doc && doc.ownerDocument", "null"},
        {"body.parentElement.nodeName + ',' + body.parentNode.parentElement", "html,null"},
        {"body.firstChild.firstChild.firstChild + ',' + body.firstChild.firstChild.lastChild", "null,null"},
        {"body.firstChild.nextSibling.previousSibling === body.firstChild", "true"},
        {"[body.nodeValue, body.firstChild.firstChild.nodeValue, body.prefix].join('|')", "|one|"},
        {"JSON.stringify([body.nodeValue, body.prefix])", "[null,null]"},
        {"body.firstChild.textContent", "one"},
        {"[Node.ELEMENT_NODE, body.TEXT_NODE, Node.DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC].join()", "1,3,32"},
        {"Node.ELEMENT_NODE = 5; body.ELEMENT_NODE = 6; [Node.ELEMENT_NODE, body.ELEMENT_NODE].join()", "1,1"},
        {"NodeFilter.SHOW_ALL", "-1"},
        {"try { NodeFilter.prototype.acceptNode.call(new NodeFilter(), body); 'no' } catch (e) { typeof e }", "undefined"},
        {"body.attributes === body.attributes && doc.attributes", "null"},
        {"typeof body.attributes", "object"},
    };
    EXPECT_SCRIPTS(cases);
}

// The clone's null parent is the empty last field of "false,one,". A plain object passed to
// isSameNode is just a mismatch and does not throw. The last rows pin the answers these bindings
// give: 1 for comparing body with its own document, and true for dispatchEvent without an event.
TEST_F(NodeBindingsTest, NodeMethods) {
    const ScriptCase cases[] = {
        {"[body.hasChildNodes(), body.firstChild.firstChild.hasChildNodes()].join()", "true,false"},
        {"[body.hasAttributes(), body.firstChild.hasAttributes()].join()", "false,true"},
        {"[body.isSameNode(body), body.isSameNode(body.firstChild), body.isSameNode({})].join()", "true,false,false"},
        {"var c = body.firstChild.cloneNode(true); [c === body.firstChild, c.textContent, c.parentNode].join()",
         "false,one,"},
        {"body.firstChild.cloneNode(false).hasChildNodes()", "false"},
        {"body.firstChild.isEqualNode(body.firstChild.cloneNode(true))", "true"},
        {"[body.compareDocumentPosition(doc), body.dispatchEvent(), body.addEventListener('x')].join()", "1,true,"},
        {"body.isSupported('Core', '2.0')", "false"},
    };
    EXPECT_SCRIPTS(cases);
}

// Null empties the element and leaves no child, while undefined is converted to the text
// "undefined". The last row shows that a write makes a text child: changing that child's nodeValue
// changes the element's textContent.
TEST_F(NodeBindingsTest, TextContentWrites) {
    const ScriptCase cases[] = {
        {"var d = body.firstChild; d.textContent = null; d.textContent + ',' + d.childNodes.length", ",0"},
        {"d.textContent = undefined; d.textContent", "undefined"},
        {"d.textContent = 'x'; d.firstChild.nodeValue = 'y'; d.textContent", "y"},
    };
    EXPECT_SCRIPTS(cases);
}

// The rows move the first two children, d and p, in sequence: d goes to the end, returns in front
// of p, p is removed, then p takes the place of d. Each call answers with the node given as its
// argument, except replaceChild, which answers with the node replaced. The failing calls cover an
// ancestor, a plain object, a Text without a native node and a node that is no child of body.
TEST_F(NodeBindingsTest, TreeChangesAnswerTheirArguments) {
    const ScriptCase cases[] = {
        {"var d = body.firstChild, p = d.nextSibling; body.appendChild(d) === d && body.lastChild === d", "true"},
        {"body.insertBefore(d, p) === d && body.firstChild === d", "true"},
        {"body.removeChild(p) === p && p.parentNode", "null"},
        {"body.replaceChild(p, d) === d && body.firstChild === p && d.parentNode", "null"},
        {"try { body.appendChild(body.parentNode); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { body.appendChild({}); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { body.appendChild(new Text()); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { body.removeChild(doc); 'no' } catch (e) { typeof e }", "undefined"},
    };
    EXPECT_SCRIPTS(cases);
}

TEST_F(NodeBindingsTest, GenericNodeReadsAttributesAndIndices) {
    const ScriptCase cases[] = {
        {"var q = body.firstChild; [q.foo, q.FOO, q.id, q.bar].join()", "abc,abc,q,"},
        {"[q[0] === q, q[99] === q, body[1] === body].join()", "true,true,true"},
        {"[typeof q.nodeName, q.hasOwnProperty === Object.prototype.hasOwnProperty].join()", "string,true"},
        {"[q.valueof() === q, q.VALUEOF() === q, q.tostring(), String(q) === '[object HTMLElement]'].join()",
         "true,true,1,true"},
        {"q['']", "null"},
        {"[q[Symbol.iterator], typeof q[Symbol.toPrimitive]].join()", ",undefined"},
        {"Object.setPrototypeOf(body.childNodes, body).foo", "undefined"},
        {"var o = Object.create(q); [o.foo, o[0] === q].join()", "abc,true"},
        {"[new Node().foo, new Node()[0] instanceof Node].join()", ",true"},
    };
    EXPECT_SCRIPTS(cases);
}

// The lines show the path a read takes: an attribute hit logs one line, a missing name adds the
// default getter line, and a name found on the prototype chain, such as toString, adds a line of
// level 4. An indexed read logs its own single line.
TEST_F(NodeBindingsTest, GenericNodeLogsEachRead) {
    const struct {
        const char* script;
        std::vector<std::string> lines;
    } cases[] = {
        {"body.firstChild.foo", {"0|GenericNode Getter foo|V8GenericNode.cpp|145"}},
        {"body.firstChild.absent",
         {"0|GenericNode Getter absent|V8GenericNode.cpp|145", "0|Return default getter |V8GenericNode.cpp|223"}},
        {"body.firstChild.toString",
         {"0|GenericNode Getter toString|V8GenericNode.cpp|145",
          "4|GenericNode NOt handled GetRealNamedPropertyInPrototypeChain|V8GenericNode.cpp|180"}},
        {"Object.setPrototypeOf(body.childNodes, body).foo",
         {"0|GenericNode Getter foo|V8GenericNode.cpp|145", "4|CAN NOT CONVERT NODE convertDOMWrapperToNode|V8GenericNode.cpp|212"}},
        {"body.firstChild[3]", {"0|IndexedGetter V8GenericNode|V8GenericNode.cpp|60"}},
    };
    // The cast switches off the compiler's check of the signature, so recordLog's parameters have
    // to match what the host passes.
    kova::HostEvents::registerEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(recordLog), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Lines of the previous script would otherwise count, since the comparison covers the
        // exact number and order of lines.
        logLines.clear();
        run(c.script);
        EXPECT_EQ(logLines, c.lines);
    }
    kova::HostEvents::unregisterEvent(LUMO_EVENT_LOG);
}

// Splitting "one" at 1 leaves "o" in t and puts "ne" in a new next sibling. From then on t has
// length 1, so offset 5 throws, as does -1. NaN counts as 0: the new node takes "o" and t is left
// empty.
TEST_F(NodeBindingsTest, TextSplits) {
    const ScriptCase cases[] = {
        {"var t = body.firstChild.firstChild; var u = t.splitText(1); [t.nodeValue, u.nodeValue, t.nextSibling === u].join()",
         "o,ne,true"},
        {"JSON.stringify([t.wholeText, t.replaceWholeText('x'), t.nodeValue])", "[\"\",null,\"o\"]"},
        {"try { t.splitText(-1); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { t.splitText(5); 'no' } catch (e) { typeof e }", "undefined"},
        {"t.splitText(NaN).nodeValue + ',' + t.nodeValue", "o,"},
        {"[new Text().splitText(0), new Text().wholeText].join('|')", "|"},
    };
    EXPECT_SCRIPTS(cases);
}

// Indices follow the order in which SetUp set the attributes, id and then foo. A name lookup finds
// a.foo, but length and item stay the map's own members. The removed attribute is kept in r so
// that a later row can put it back and bring the length from 1 to 2; reordering those rows breaks
// them.
TEST_F(NodeBindingsTest, AttributeMaps) {
    const ScriptCase cases[] = {
        {"var a = body.firstChild.attributes; [a.length, a[0].nodeName, a[1].nodeValue, a[2]].join()", "2,id,abc,"},
        {"[a.item(0) === a[0], a.item(-1), a.item(2), a.getNamedItem('foo') === a[1], a.getNamedItem('x')].join()",
         "true,,,true,"},
        {"[a.foo === a[1], a.length, typeof a.item, a.nothing].join()", "true,2,function,"},
        {"[a.getNamedItemNS(null, 'foo') === a[1], a.getNamedItemNS('x', 'foo')].join()", "true,"},
        {"var keys = []; for (var k in a) keys.push(k); keys.slice(0, 3).join()", "0,1,length"},
        {"try { a.removeNamedItem('absent'); 'no' } catch (e) { typeof e }", "undefined"},
        {"var r = a.removeNamedItem('foo'); [r.nodeName, a.length, body.firstChild.hasAttributes()].join()", "foo,1,true"},
        {"try { a.setNamedItem(body); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { a.setNamedItemNS({}); 'no' } catch (e) { typeof e }", "undefined"},
        {"a.setNamedItem(r); [a.length, a.foo.nodeValue].join()", "2,abc"},
        {"[new NamedNodeMap().item(0), new NamedNodeMap().length, new NamedNodeMap()[0]].join()", ",,"},
    };
    EXPECT_SCRIPTS(cases);
}

// Two reads of childNodes give different list objects that hold the same node wrappers. For
// item(), NaN and a missing index count as 0, 9 gives null and -1 throws. The list is live: the
// appended clone raises the length from 4 to 5, and emptying body takes it to 0, so that row has
// to stay last.
TEST_F(NodeBindingsTest, NodeListsByIndexAndName) {
    const ScriptCase cases[] = {
        {"var l = body.childNodes; [l.length, l[0] === body.firstChild, l[3] === body.lastChild, l[4]].join()",
         "4,true,true,"},
        {"var m = body.childNodes; m !== l && m[0] === l[0] && m.length", "4"},
        {"[l.item(0) === l[0], l.item(NaN) === l[0], l.item() === l[0], l.item(9)].join()", "true,true,true,"},
        {"try { l.item(-1); 'no' } catch (e) { typeof e }", "undefined"},
        {"var keys = []; for (var k in l) keys.push(k); keys.slice(0, 5).join()", "0,1,2,3,length"},
        {"l.q === body.firstChild && l.length", "4"},
        {"l.nothing", "undefined"},
        {"body.appendChild(body.firstChild.cloneNode(false)); l.length", "5"},
        {"while (body.firstChild) body.removeChild(body.firstChild); [l.length, l[0], l.item(0)].join()", "0,,"},
    };
    EXPECT_SCRIPTS(cases);
}

// Calling the collection accepts an index, a numeric string or a name. One match gives the
// element, two give a list, and a second argument picks from the matches: all('n', 1) is the
// second image, all('n', 5) nothing. Only all poses as undefined to typeof and ==; images is an
// ordinary object. The counter t proves that an argument's toString runs once per call.
TEST_F(NodeBindingsTest, CollectionsByIndexNameAndCall) {
    const ScriptCase cases[] = {
        {"[all.length, all[0].nodeName, all[2].nodeName, all[6]].join()", "6,html,div,"},
        {"all.item(0) === all[0] && all('0') === all[0] && all(0) === all[0]", "true"},
        {"all.q === all[2] && all('q') === all[2] && all.namedItem('q') === all[2]", "true"},
        {"var n = all('n'); [n.length, n[0] === all[3], n[1] === all[4], n.item(1) === all[4]].join()",
         "2,true,true,true"},
        {"[all('n', 1) === all[4], all('n', 5), all('n', 'x'), all()].join()", "true,,,"},
        {"[all.nothing, all('nothing'), all.namedItem('nothing'), all.item()].join()", ",,,"},
        {"typeof all.length + ',' + all.length", "number,6"},
        {"var keys = []; for (var k in all) keys.push(k); keys.slice(0, 6).join()", "0,1,2,3,4,5"},
        {"[typeof all, all == undefined, !all, all ? 1 : 2].join()", "undefined,true,true,2"},
        {"[typeof images, images == undefined, images.length, images('n').length, images(1) === all[4]].join()",
         "object,false,2,2,true"},
        {"var t = 0; all.item({toString: function() { ++t; return 'q'; }}) === all[2] && t", "1"},
        {"t = 0; [all.tags({toString: function() { ++t; return 'img'; }}), t].join()", ",1"},
    };
    EXPECT_SCRIPTS(cases);
}

// Two kinds of receiver are told apart. An object of another interface fails with the TypeError
// "Illegal invocation" before the method runs. An instance made by new Node() passes that check
// but has no native node, so appendChild throws undefined, the other calls and reads answer null
// or undefined, and writes have no effect.
TEST_F(NodeBindingsTest, WrongReceiversAndNativeLessInstances) {
    const ScriptCase cases[] = {
        {"try { Node.prototype.appendChild.call({}, body) } catch (e) { e.constructor.name + ': ' + e.message }",
         "TypeError: Illegal invocation"},
        {"try { Node.prototype.appendChild.call(new Node(), body); 'no' } catch (e) { typeof e }", "undefined"},
        {"var n = new Node(); [n.insertBefore(body), n.replaceChild(body, body), n.removeChild(body), n.nodeName].join()",
         ",,,"},
        {"[n.hasChildNodes(), n.cloneNode(), n.textContent, n.childNodes, n.attributes].join()", ",,,,"},
        {"n.textContent = 'x'; n.nodeValue = 'y'; n.prefix = 'z'; n.textContent", "undefined"},
        {"[new NodeList().item(0), new NodeList().length, new NodeList()[0], new NodeList().foo].join()", ",,,"},
        {"try { HTMLCollection.prototype.item.call(body.childNodes, 0) } catch (e) { e.message }", "Illegal invocation"},
        {"[new HTMLCollection().item(0), new HTMLCollection().namedItem('q'), new HTMLCollection().q].join()", ",,"},
        {"Object.setPrototypeOf(body.childNodes, body).foo", "undefined"},
        {"Object.setPrototypeOf(all, body); [all.q === all[2], typeof all.nodeName, all.length].join()", "true,string,6"},
    };
    EXPECT_SCRIPTS(cases);
}

}  // namespace
}  // namespace WebCore
