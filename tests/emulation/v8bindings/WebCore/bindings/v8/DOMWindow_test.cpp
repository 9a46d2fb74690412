// The native window's registrations and members.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "dom/EventListener.h"
#include "dom/ListenerRegistration.h"
#include "support/BindingsTestIsolate.h"

namespace {

using namespace WebCore;

// Stands in for a script listener: handling an event does nothing, so the tests look only at which
// listener object is registered and at its fixed isAttribute answer.
class CountedListener : public EventListener {
public:
    explicit CountedListener(bool attribute) : m_attribute(attribute) {}
    void handleEvent(Event*, bool) override {}
    bool isAttribute() const override { return m_attribute; }

private:
    bool m_attribute;
};

class DOMWindowTest : public ::testing::Test {
protected:
    void SetUp() override { bindingstest::startDocumentSide(); }
    // The fixture's three references are given up before the document side stops, and the window
    // count is checked in between, so a window still held by a registration or a test shows up
    // here as a failure.
    void TearDown() override {
        window->deref();
        plain->deref();
        attribute->deref();
        EXPECT_EQ(DOMWindow::liveCount(), 0);
        bindingstest::stopDocumentSide();
    }

    DOMWindow* window = DOMWindow::create(nullptr);
    EventListener* plain = new CountedListener(false);
    EventListener* attribute = new CountedListener(true);
};

TEST_F(DOMWindowTest, RegistrationsAreKeptOnceInOrderByTypeListenerAndCapture) {
    const InternedString load("load");
    const InternedString click("click");
    window->addEventListener(load, plain, false);
    window->addEventListener(click, plain, false);
    window->addEventListener(load, plain, false);  // moves to the end
    // The third call repeats load, plain, false, so the list goes from load, click to click, load:
    // still two entries, with load now at index 1.
    ASSERT_EQ(window->registrationCount(), 2u);
    EXPECT_TRUE(window->registrations()[1]->eventType() == load);
    window->addEventListener(load, plain, true);
    EXPECT_EQ(window->registrationCount(), 3u);
    window->removeEventListener(click, plain, true);  // another capture: nothing
    EXPECT_EQ(window->registrationCount(), 3u);
    // Setting the same attribute listener twice adds one entry, taking the count from 3 to 4.
    // Removal needs only the type, and it leaves both plain load registrations in place.
    window->setAttributeEventListener(load, attribute);
    window->setAttributeEventListener(load, attribute);
    EXPECT_EQ(window->registrationCount(), 4u);
    EXPECT_EQ(window->getAttributeEventListener(load), attribute);
    window->removeAttributeEventListener(load);
    EXPECT_EQ(window->registrationCount(), 3u);
    EXPECT_EQ(window->getAttributeEventListener(load), nullptr);
    EXPECT_TRUE(window->dispatchEvent(nullptr));
}

TEST_F(DOMWindowTest, MembersAreMadeOnceAndAWindowWithoutFrameGivesThemNone) {
    EXPECT_EQ(window->screen(), window->screen());
    EXPECT_EQ(window->screen()->frame(), nullptr);
    EXPECT_NE(window->history(), window->location());
    EXPECT_EQ(window->navigator(), window->navigator());
}

TEST_F(DOMWindowTest, ADetachedFrameLetsGoOfItsWindowAndIsNeverRevived) {
    PageFrame* frame = PageFrame::create();
    DOMWindow* own = frame->domWindow();
    // Detaching makes the frame drop its window, so this reference is what keeps the object
    // readable for the frame() check below.
    own->ref();
    frame->detach();
    EXPECT_EQ(own->frame(), nullptr);
    // Asking a detached frame for its window answers null and does not make a second one.
    EXPECT_EQ(frame->domWindow(), nullptr);
    own->deref();
    frame->deref();
    EXPECT_EQ(PageFrame::liveCount(), 0);
}

}  // namespace
