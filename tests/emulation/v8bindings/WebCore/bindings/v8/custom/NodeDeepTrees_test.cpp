// Deep and large trees through the bindings: a chain of 10^5 nested elements read, copied and
// released; a live list read after its nodes left; 10^5 wrappers freed with their context.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/HTMLCollection.h"
#include "dom/Text.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/NodeDocumentTest.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::ScriptCase;

constexpr int kDepth = 100000;

class NodeDeepTreesTest : public bindingstest::NodeDocumentTest {
protected:
    void SetUp() override {
        NodeDocumentTest::SetUp();
        bind("doc", document.get());
        bind("body", body.get());
    }
    void TearDown() override {
        all = nullptr;
        NodeDocumentTest::TearDown();
    }
    // body > div > div > ... (depth elements), the innermost holding the text "x". The DOM's
    // insertion checks walk the parent's ancestors and the new child's subtree, so the chain is
    // linked from short segments.
    void nest(int depth) {
        constexpr int kSegment = 1000;
        ExceptionCode code = 0;
        Element* innermost = body.get();
        for (int made = 0; made < depth; made += kSegment) {
            CountedPtr<Element> top = domtest::element(document.get(), "div");
            Element* bottom = top.get();
            for (int i = 1; i < kSegment && made + i < depth; ++i) {
                CountedPtr<Element> child = domtest::element(document.get(), "div");
                bottom->appendChild(child, code);
                bottom = child.get();
            }
            innermost->appendChild(top, code);
            innermost = bottom;
        }
        innermost->appendChild(document->createTextNode("x"), code);
        ASSERT_EQ(code, 0);
        all = document->all();
        bind("all", V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::HTMLCollection, all.get()));
    }

    CountedPtr<HTMLCollection> all;
};

TEST_F(NodeDeepTreesTest, NestedChainReadsCopiesAndGoes) {
    nest(kDepth);
    const ScriptCase cases[] = {
        {"all.length", "100002"},
        {"body.textContent", "x"},
        {"all[100001].parentNode.parentNode.nodeName + all[100001].nodeName", "divdiv"},
        {"var c = body.firstChild.cloneNode(true); var d = 0; for (var n = c; n.firstChild; n = n.firstChild) ++d; d",
         "100000"},
        {"c.textContent + ',' + (c.parentNode === null)", "x,true"},
        {"c = null; body.removeChild(body.firstChild).nodeName + ',' + all.length + ',' + body.textContent", "div,2,"},
    };
    EXPECT_SCRIPTS(cases);
}

TEST_F(NodeDeepTreesTest, LiveListReadAfterItsNodesLeave) {
    nest(3);
    const ScriptCase cases[] = {
        {"var inner = body.firstChild.firstChild; var l = inner.childNodes; l.length + l[0].nodeName", "1div"},
        {"body.removeChild(body.firstChild); inner.removeChild(inner.firstChild); [l.length, l[0], l.item(0)].join()",
         "0,,"},
        {"inner = null; body.firstChild", "null"},
        {"[l.length, l[0], l.item(0), l.x].join()", "0,,,"},
    };
    EXPECT_SCRIPTS(cases);
    fullGC();
    EXPECT_EQ(run("[l.length, typeof l.item].join()"), "0,function");
}

#ifndef NDEBUG
TEST_F(NodeDeepTreesTest, ManyWrappersAreFreedWithTheirContext) {
    const int before = Node::liveNodeCount();
    ExceptionCode code = 0;
    for (int i = 0; i < kDepth; ++i)
        body->appendChild(domtest::element(document.get(), "p"), code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(run("var kept = []; for (var n = body.firstChild; n; n = n.nextSibling) kept.push(n); kept.length"),
              "100000");
    EXPECT_EQ(run("while (body.firstChild) body.removeChild(body.firstChild); kept[99999].parentNode"), "null");
    // The wrappers alone hold the paragraphs now; clearing the context's wrappers frees them all.
    EXPECT_EQ(Node::liveNodeCount(), before + kDepth);
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(Node::liveNodeCount(), before);
}
#endif

}  // namespace
}  // namespace WebCore
