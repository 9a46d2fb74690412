/*
 * Checks the anchor's URL parts and the state and attributes of anchors and forms. The URL test
 * sets the document's URL first, since a relative href is resolved against it, and then compares
 * every part for each href. The other tests cover the clicked and submitted marks, the collection
 * state that a form keeps between calls, reflected attributes, and a control made while a form is
 * open.
 */
#include "HTMLTestSupport.h"
#include "dom/HTMLCollection.h"
#include "html/ElementFactory.h"
#include "html/HTMLElementClasses.h"

namespace {

using namespace htmltest;

class HTMLAnchorAndFormTest : public HTMLTest {
protected:
    // A null href leaves the attribute off altogether, which is not the same as setting an empty
    // one.
    CountedPtr<HTMLAnchorElement> anchor(const char* href)
    {
        CountedPtr<HTMLAnchorElement> made = makeAs<HTMLAnchorElement>("a");
        if (href)
            setAttribute(made.get(), HTMLNames::hrefAttr(), href);
        return made;
    }
    CountedPtr<HTMLFormElement> form() { return makeAs<HTMLFormElement>("form"); }
};

TEST_F(HTMLAnchorAndFormTest, URLParts)
{
    // The base for the relative row: "x/y.html" replaces "page.html" and gives the path
    // "/dir/x/y.html".
    document->setURL(ParsedURL("http://base.example/dir/page.html"));
    struct Case {
        const char* href;  // null: no attribute
        const char* hash;
        const char* host;
        const char* hostname;
        const char* pathname;
        const char* port;
        const char* protocol;
        const char* search;
        const char* whole;  // "(null)" for the null string
    };
    const Case cases[] = {
        { "http://h:8080/p?q#f", "#f", "h:8080", "h", "/p", "8080", "http:", "?q", "http://h:8080/p?q#f" },
        { "http://h/p?q#f", "#f", "h", "h", "/p", "0", "http:", "?q", "http://h/p?q#f" },
        { "x/y.html", "", "base.example", "base.example", "/dir/x/y.html", "0", "http:", "",
          "http://base.example/dir/x/y.html" },
        { "http://h/p?#", "", "h", "h", "/p", "0", "http:", "", "http://h/p?#" },
        { "http://h/a%20b", "", "h", "h", "/a%20b", "0", "http:", "", "http://h/a%20b" },
        { nullptr, "", "(null)", "(null)", "(null)", "0", ":", "", "(null)" },
    };
    for (const Case& c : cases) {
        CountedPtr<HTMLAnchorElement> a = anchor(c.href);
        const char* label = c.href ? c.href : "no href";
        EXPECT_EQ(utf8(a->hash()), c.hash) << label;
        EXPECT_EQ(utf8(a->host()), c.host) << label;
        EXPECT_EQ(utf8(a->hostname()), c.hostname) << label;
        EXPECT_EQ(utf8(a->pathname()), c.pathname) << label;
        EXPECT_EQ(utf8(a->port()), c.port) << label;
        EXPECT_EQ(utf8(a->protocol()), c.protocol) << label;
        EXPECT_EQ(utf8(a->search()), c.search) << label;
        EXPECT_EQ(utf8(a->toString()), c.whole) << label;
    }
}

TEST_F(HTMLAnchorAndFormTest, ClickedAndSubmittedMarks)
{
    CountedPtr<HTMLAnchorElement> a = anchor("x");
    EXPECT_FALSE(a->isClicked());
    a->setClicked();
    // Set twice and cleared once: the mark is a flag and not a count.
    a->setClicked();
    EXPECT_TRUE(a->isClicked());
    a->clearClicked();
    EXPECT_FALSE(a->isClicked());

    HTMLElement* body = addBody();
    CountedPtr<HTMLFormElement> f = form();
    body->parserAddChild(f);
    f->setSubmitted();
    ExceptionCode ec = 0;
    body->removeChild(f.get(), ec);
    ASSERT_EQ(ec, 0);
    // The mark belongs to the form and survives its removal from the body. The local pointer keeps
    // the form alive here, and form() below makes a new one that starts unmarked.
    EXPECT_TRUE(f->isSubmitted());
    EXPECT_FALSE(form()->isSubmitted());
}

TEST_F(HTMLAnchorAndFormTest, ElementsIsEmptyAndMadeOnce)
{
    CountedPtr<HTMLFormElement> f = form();
    f->parserAddChild(make("input"));
    // The state is made by the first call of elements(), not with the form.
    EXPECT_FALSE(f->collectionState());
    CountedPtr<HTMLCollection> first = f->elements();
    const CollectionState* state = f->collectionState();
    ASSERT_TRUE(state);
    CountedPtr<HTMLCollection> second = f->elements();
    // Both collections are still held, so their addresses can be compared: each call makes a new
    // object, while the state behind them stays the same.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(f->collectionState(), state);
    EXPECT_EQ(first->length(), 0u);
    EXPECT_EQ(second->length(), 0u);
}

TEST_F(HTMLAnchorAndFormTest, ReflectedFormAttributesAndTargets)
{
    CountedPtr<HTMLFormElement> f = form();
    f->setAction("/go");
    f->setMethod("post");
    f->setName("n");
    f->setAcceptCharset("utf-8");
    f->setEnctype("text/plain");
    f->setTarget("_top");
    EXPECT_EQ(utf8(f->action()), "/go");
    EXPECT_EQ(utf8(f->method()), "post");
    EXPECT_EQ(utf8(f->name()), "n");
    EXPECT_EQ(utf8(f->getAttributeQName(HTMLNames::accept_charsetAttr())), "utf-8");
    EXPECT_EQ(utf8(f->getAttributeQName(HTMLNames::enctypeAttr())), "text/plain");
    EXPECT_EQ(utf8(f->target()), "_top");
    // A null string makes the name null again, not empty.
    f->setName(String());
    EXPECT_TRUE(f->name().isNull());
    CountedPtr<HTMLAnchorElement> a = anchor(nullptr);
    setAttribute(a.get(), HTMLNames::targetAttr(), "w");
    EXPECT_EQ(utf8(a->target()), "w");
}

TEST_F(HTMLAnchorAndFormTest, AControlMadeWhileAFormIsOpenIsNotLinked)
{
    CountedPtr<HTMLFormElement> f = form();
    CountedPtr<HTMLElement> button = ElementFactory::createHTMLElement(domtest::htmlName("button"), document.get(), f.get(), true);
    ASSERT_TRUE(dynamic_cast<HTMLFormControlElement*>(button.get()));
    // The form passed to the factory doesn't become the button's form. The button has no parent,
    // so there is no form above it to find.
    EXPECT_EQ(button->form(), nullptr);
    EXPECT_EQ(button->endTagRequirement(), HTMLElement::EndTagRequired);
    EXPECT_EQ(button->tagPriority(), 1);
}

}  // namespace
