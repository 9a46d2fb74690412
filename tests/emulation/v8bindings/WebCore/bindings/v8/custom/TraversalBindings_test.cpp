// NodeIterator and TreeWalker wrappers made around natives (no document method hands them out):
// the traversal reads, the moves, detach, and the walker's current node.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Traversal.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/NodeDocumentTest.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::ScriptCase;

// <body><p><b></b></p><i></i></body>; `all` walks everything from the body, `elements` only
// elements, with a filter object.
class TraversalBindingsTest : public bindingstest::NodeDocumentTest {
protected:
    // The base SetUp must come first, since it supplies `document`, `body` and `isolate`. The
    // iterators and the walker are passed from temporaries that end with their statements, so
    // afterwards each one lives only by what its wrapper holds.
    void SetUp() override {
        NodeDocumentTest::SetUp();
        installConstructors();
        CountedPtr<Element> p = domtest::element(document.get(), "p");
        ExceptionCode code = 0;
        body->appendChild(p, code);
        p->appendChild(domtest::element(document.get(), "b"), code);
        body->appendChild(domtest::element(document.get(), "i"), code);
        // A failed insertion ends SetUp here, and gtest then skips the test body, so no case runs
        // against a partial tree.
        ASSERT_EQ(code, 0);
        bind("body", body.get());
        // One filter goes to both `elements` and `walker`, so the reads can check that a native
        // reached from two owners comes back as the same script object; `all` gets none and reads
        // null.
        CountedPtr<NodeFilter> filter = NodeFilter::create();
        bind("all", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::NodeIterator,
                                  NodeIterator::create(body.get(), NodeFilter::SHOW_ALL, nullptr, false).get()));
        bind("elements", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::NodeIterator,
                                       NodeIterator::create(body.get(), 1, filter.get(), true).get()));
        bind("walker", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::TreeWalker,
                                     TreeWalker::create(body.get(), NodeFilter::SHOW_ALL, filter.get(), false).get()));
    }
};

// SHOW_ALL reaches script as a signed 32-bit number, hence -1 and not 4294967295. Writes to
// `whatToShow` and `root` neither throw nor change what the next read gives.
TEST_F(TraversalBindingsTest, TraversalReads) {
    const ScriptCase cases[] = {
        {"[all.whatToShow, elements.whatToShow, walker.whatToShow].join()", "-1,1,-1"},
        {"all.root === body && walker.root === body && all.filter === null", "true"},
        {"elements.filter instanceof NodeFilter && elements.filter === walker.filter", "true"},
        {"elements.filter.SHOW_ALL + ',' + all.expandEntityReferences + ',' + elements.expandEntityReferences",
         "-1,false,true"},
        {"all.referenceNode === body && all.pointerBeforeReferenceNode", "true"},
        {"all.whatToShow = 0; all.root = null; all.whatToShow + ',' + (all.root === body)", "-1,true"},
    };
    EXPECT_SCRIPTS(cases);
}

// The cases share one iterator, each starting where the last stopped. The first walk ends with the
// pointer behind i, so previousNode gives i again before b. After detach both moves throw, and the
// caught value is undefined, not an Error.
TEST_F(TraversalBindingsTest, IteratorMovesAndDetach) {
    const ScriptCase cases[] = {
        {"var names = []; for (var n; (n = all.nextNode()); ) names.push(n.nodeName); names.join()", "body,p,b,i"},
        {"all.referenceNode.nodeName + ',' + all.pointerBeforeReferenceNode", "i,false"},
        {"all.previousNode().nodeName + all.previousNode().nodeName", "ib"},
        {"typeof all.detach()", "undefined"},
        {"try { all.nextNode(); 'moved' } catch (e) { String(e) }", "undefined"},
        {"try { all.previousNode(); 'moved' } catch (e) { String(e) }", "undefined"},
    };
    EXPECT_SCRIPTS(cases);
}

// The current node carries over between cases: p, then b, where nextSibling finds nothing and
// stays; i is assigned and previousSibling goes to p; then b, p, b. A refused assignment throws
// undefined and leaves b current. At the root parentNode gives undefined, while the other moves
// tried here give null when they find no node.
TEST_F(TraversalBindingsTest, WalkerMovesAndCurrentNode) {
    const ScriptCase cases[] = {
        {"walker.currentNode === body && walker.parentNode() === undefined && walker.currentNode === body", "true"},
        {"walker.firstChild().nodeName + walker.firstChild().nodeName + walker.nextSibling()", "pbnull"},
        {"walker.currentNode = body.lastChild; walker.previousSibling().nodeName", "p"},
        {"walker.nextNode().nodeName + walker.previousNode().nodeName + walker.lastChild().nodeName", "bpb"},
        {"try { walker.currentNode = null; 'set' } catch (e) { String(e) + walker.currentNode.nodeName }", "undefinedb"},
        {"try { walker.currentNode = {}; 'set' } catch (e) { String(e) + walker.currentNode.nodeName }", "undefinedb"},
        {"walker.currentNode = body; String(walker.previousNode()) + String(walker.previousSibling())", "nullnull"},
    };
    EXPECT_SCRIPTS(cases);
}

// An instance made by script's `new` has no native, so its reads and moves give undefined, which
// join() writes as nothing: four results leave three commas. A method called on another
// interface's wrapper throws instead. The moves are plain data properties of the prototype, so an
// object that merely inherits from the walker finds the same function.
TEST_F(TraversalBindingsTest, NativeLessInstancesAndWrongReceivers) {
    const ScriptCase cases[] = {
        {"var i = new NodeIterator(); [i.root, i.whatToShow, i.nextNode(), i.detach()].join()", ",,,"},
        {"var w = new TreeWalker(); w.currentNode = body; [w.currentNode, w.firstChild(), w.filter].join()", ",,"},
        {"try { NodeIterator.prototype.nextNode.call(walker) } catch (e) { e.message }", "Illegal invocation"},
        {"Object.getOwnPropertyDescriptor(Object.getPrototypeOf(walker), 'nextNode').get === undefined", "true"},
        {"Object.setPrototypeOf({}, walker).nextNode === walker.nextNode", "true"},
    };
    EXPECT_SCRIPTS(cases);
}

}  // namespace
}  // namespace WebCore
