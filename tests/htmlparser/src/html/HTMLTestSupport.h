// The fixture of the HTML element tests: a fresh library and an HTMLDocument with a stand-in
// frame around each test, and an attribute-listener maker that, as the bindings' does, makes
// listeners for elements of documents with a frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dom/Attribute.h"
#include "dom/AttributeListenerMaker.h"
#include "dom/EventListener.h"
#include "dom/Text.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "page_frame_token.h"
#include "htmlparser/src/dom/DomTestSupport.h"

namespace htmltest {

// Keeps what the maker was given: the attribute's code and local name.
class MadeListener : public EventListener {
public:
    MadeListener(const String& code, const String& name)
        : code(code)
        , name(name)
    {
    }
    void handleEvent(Event*, bool) override {}
    bool isAttribute() const override { return true; }
    String code;
    String name;
};

inline EventListener* makeListener(Element* element, Attribute* attribute)
{
    if (!element->document() || !element->document()->frame())
        return nullptr;
    return new MadeListener(attribute->value(), attribute->name().localName());
}

class HTMLTest : public domtest::DomTest {
protected:
    void SetUp() override
    {
        DomTest::SetUp();
        AttributeListenerMaker::install(makeListener);
        document = HTMLDocument::create(pageFrameToken());
    }
    void TearDown() override
    {
        document = nullptr;
        AttributeListenerMaker::install(nullptr);
        DomTest::TearDown();
    }

    CountedPtr<HTMLElement> make(const char* localName)
    {
        CountedPtr<Element> element = document->createElement(domtest::htmlName(localName), false);
        return static_cast<HTMLElement*>(element.get());
    }
    // An element of the factory's class for the tag, as that class.
    template <typename T>
    CountedPtr<T> makeAs(const char* localName)
    {
        CountedPtr<HTMLElement> element = make(localName);
        return static_cast<T*>(element.get());
    }
    CountedPtr<Text> text(const char* data) { return document->createTextNode(data); }
    void setAttribute(Element* element, const QualifiedName& name, const char* value)
    {
        ExceptionCode ec = 0;
        element->setAttributeQName(name, InternedString(value), ec);
        ASSERT_EQ(ec, 0);
    }
    // An html element with a body in the document, as the parser builds them.
    HTMLElement* addBody()
    {
        CountedPtr<HTMLElement> html = make("html");
        CountedPtr<HTMLElement> body = make("body");
        document->parserAddChild(html);
        html->parserAddChild(body);
        return body.get();
    }

    CountedPtr<HTMLDocument> document;
};

inline std::string utf8(const String& text)
{
    return text.isNull() ? "(null)" : domtest::utf8(text);
}

}  // namespace htmltest
