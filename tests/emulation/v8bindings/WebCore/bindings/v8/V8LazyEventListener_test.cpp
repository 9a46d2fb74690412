// On-event attribute listeners in a page: the text of the compiled function, the scope chain of
// element, form and document, the window's event while a handler runs, and frames that are gone.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8LazyEventListener.h"
#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/Event.h"
#include "dom/EventTypeNames.h"
#include "html/HTMLDocument.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;

// Listeners are collected here because the tests need them as raw pointers, while their release
// has to wait until the test body is finished.
class V8LazyEventListenerTest : public PageTest {
protected:
    // A listener of this page's frame, released with the test.
    V8LazyEventListener* listener(const char* code) {
        // The reference that comes with creation stays with the fixture, so a test using this
        // helper must not deref the result itself.
        V8LazyEventListener* made = V8LazyEventListener::create(frame, String(code), String("onclick"), false);
        made_.push_back(made);
        return made;
    }
    // Listeners go before the base class takes down the page, since they were created for its
    // frame.
    void TearDown() override {
        for (V8LazyEventListener* made : made_)
            made->deref();
        PageTest::TearDown();
    }

private:
    std::vector<V8LazyEventListener*> made_;
};

TEST_F(V8LazyEventListenerTest, TheAttributesFunctionPrintsAsTheHandler) {
    page("document.write('<body><div id=q onclick=\"return 1\"></div></body>')");
    Element* div = document->getElementById(InternedString("q"));
    ASSERT_TRUE(div);
    // The cast proves that parsing the markup attached a lazy listener, and gives access to its
    // column and function.
    auto* made = dynamic_cast<V8LazyEventListener*>(div->getAttributeEventListener(eventTypeNames().clickEvent()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->columnNumber(), 1) << "the tokenizer's column is always 1";
    v8::HandleScope scope(isolate);
    bind("f", made->getListenerObject());
    // The attribute text stands on a line of its own, indented by two spaces, inside a function
    // named after the attribute with the single parameter event.
    EXPECT_EQ(page("String(f)"), "function onclick(event) {\n  return 1\n}");
    EXPECT_TRUE(made->getListenerObject()->StrictEquals(made->getListenerObject())) << "compiled once";
    EXPECT_EQ(page("[f.name, f.call(document.body)].join()"), "onclick,1");
}

TEST_F(V8LazyEventListenerTest, NamesResolveOnTheElementThenItsFormThenItsDocument) {
    v8::HandleScope scope(isolate);
    // The name d is read through typeof because a bare read of an unresolvable name would throw
    // instead of giving a string.
    bind("f", listener("return [a, b, c, typeof d].join()")->getListenerObject());
    // In the first row a is on all three objects and comes from the receiver, b from the form, and
    // c from the document. The second receiver has neither name nor value of its own, so the form
    // answers for all three. The last has no form, and lookup goes on to the document.
    const struct {
        const char* receiver;
        const char* expected;
    } cases[] = {
        {"{a: 'el', form: {a: 'form', b: 'form'}, ownerDocument: {a: 'doc', b: 'doc', c: 'doc'}}", "el,form,doc,undefined"},
        {"{form: {a: 'form', b: 'form', c: 'form'}, ownerDocument: {a: 'doc', b: 'doc', c: 'doc'}}", "form,form,form,undefined"},
        {"{ownerDocument: {a: 'doc', b: 'doc', c: 'doc', d: 0}}", "doc,doc,doc,number"},
    };
    // One compiled function serves all the rows, so the scope objects must come from the receiver
    // of each call and not from compile time.
    for (const auto& c : cases)
        EXPECT_EQ(page(std::string("f.call(") + c.receiver + ")"), c.expected) << c.receiver;
}

TEST_F(V8LazyEventListenerTest, TheWindowEventIsNullWhileAHandlerRunsAndRestoredAfterAThrow) {
    page("document.write('<p id=t></p>'); window.event = 'before'");
    Element* target = document->getElementById(InternedString("t"));
    ASSERT_TRUE(target);
    CountedPtr<Event> event = adoptRef(new Event(String("click"), true, true));
    // The handler's this is the current target, which is why the script below reads the id t.
    event->setCurrentTarget(target);
    // The handler records what it sees before it throws; window.event must read as null even
    // though the page has set it to 'before'.
    listener("window.seen = [String(window.event), this.id].join(); throw 1")->handleEvent(event.get(), false);
    EXPECT_EQ(page("window.seen + ',' + window.event"), "null,t,before");
    listener("return false")->handleEvent(event.get(), false);
    EXPECT_TRUE(event->defaultPrevented()) << "an attribute handler's false cancels";
}

TEST_F(V8LazyEventListenerTest, ABadHandlerCompilesOnceToNothing) {
    V8LazyEventListener* bad = listener("return (");
    v8::HandleScope scope(isolate);
    // Asked twice, so that a failed compile leaves the later call with an empty handle as well.
    EXPECT_TRUE(bad->getListenerObject().IsEmpty());
    EXPECT_TRUE(bad->getListenerObject().IsEmpty());
    // With no function to run, the call has to return before it touches the null event.
    bad->handleEvent(nullptr, true);
}

TEST_F(V8LazyEventListenerTest, FramesThatAreGoneGiveNoListenerOrFunction) {
    CountedPtr<HTMLDocument> frameless = HTMLDocument::create();
    ExceptionCode code = 0;
    CountedPtr<Element> div = frameless->createElement(String("div"), code);
    CountedPtr<Attribute> attribute = adoptRef(MappedAttribute::create(InternedString("onclick"),
                                                                       InternedString("go()")));
    EXPECT_EQ(createAttributeEventListener(div.get(), attribute.get()), nullptr);

    PageFrame* gone = PageFrame::create();
    // The frame is detached before the listener exists, so this listener has had no live page at
    // any time.
    gone->detach();
    // Created directly, since the fixture's helper would bind it to the live frame; the test
    // therefore drops the reference itself at the end.
    V8LazyEventListener* orphan = V8LazyEventListener::create(gone, String("window.ran = 1"), String("onclick"), false);
    // This gives up the test's own reference, and the listener must still cope with the calls that
    // follow.
    gone->deref();
    v8::HandleScope scope(isolate);
    EXPECT_TRUE(orphan->getListenerObject().IsEmpty());
    orphan->handleEvent(nullptr, true);
    // Read in the fixture's live page, to show that the handler did not fall back to running
    // there.
    EXPECT_EQ(page("typeof window.ran"), "undefined");
    orphan->deref();
}

}  // namespace
}  // namespace WebCore
