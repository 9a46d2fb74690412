// Start-up and helpers for the CSS object-model tests: texts as UTF-8, hand-made values and a
// stand-in style element whose sheet the document rebuilds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "css/CSSPrimitiveValue.h"
#include "css/CSSStatics.h"
#include "css/CSSStyleSheet.h"
#include "tests/htmlparser/src/dom/DomStandIns.h"

namespace csstest {

inline std::string text(const String& value)
{
    return value.isNull() ? "(null)" : std::string(value.latin1().data());
}

inline CountedPtr<CSSValue> px(double number)
{
    return CSSPrimitiveValue::create(number, CSSPrimitiveValue::CSS_PX);
}

inline CountedPtr<CSSValue> keyword(int id)
{
    return CSSPrimitiveValue::createIdentifier(id);
}

// A style element: its sheet is made on first request and let go when the element dies.
class TestStyleElement final : public Element {
public:
    static CountedPtr<TestStyleElement> create(Document* document)
    {
        return new TestStyleElement(document);
    }
    ~TestStyleElement() override
    {
        if (m_sheet)
            m_sheet->clearOwnerNode();
    }
    bool isHTMLElement() const override { return true; }
    CSSStyleSheet* sheet() override
    {
        if (!m_sheet)
            m_sheet = CSSStyleSheet::create(this, String(), ParsedURL(), String());
        return m_sheet.get();
    }

private:
    explicit TestStyleElement(Document* document)
        : Element(domtest::htmlName("style"), document)
    {
    }
    CountedPtr<CSSStyleSheet> m_sheet;
};

class ObjectModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { domtest::startUp(); }
    static void TearDownTestSuite()
    {
        releaseCSSStatics();
        domtest::tearDown();
    }
};

// A sheet owned by an element of an HTML document.
class DocumentSheetTest : public ObjectModelTest {
protected:
    void SetUp() override
    {
        document = domtest::TestHTMLDocument::create();
        owner = domtest::element(document.get(), "div");
        sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    }

    CountedPtr<Document> document;
    CountedPtr<Element> owner;
    CountedPtr<CSSStyleSheet> sheet;
};

}  // namespace csstest
