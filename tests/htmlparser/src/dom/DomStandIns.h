// The library's start-up and teardown steps for the DOM tests and fuzzers, and a stand-in HTML
// element and HTML document with just the behaviour they need.
#pragma once

#include <string>

#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "dom/ProcessGlobalData.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "dom/EventListener.h"
#include "html/HTMLNames.h"
#include "platform/InternedString.h"
#include "platform/StaticDestructors.h"
#include "platform/Threading.h"

namespace domtest {

inline void startUp()
{
    initializeThreading();
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    ParsedURL::initializeBlankURL();
}

// The teardown steps before the process-wide record goes.
inline void releaseStatics()
{
    HTMLNameTables::teardown();
    XmlNamespaceAtom::release();
    QualifiedName::teardown();
    InternedString::destroyStatics();
    runStaticDestructors();
}

inline void tearDown()
{
    releaseStatics();
    ProcessGlobalData::destroy();
}

class TestListener : public EventListener {
public:
    explicit TestListener(bool isAttribute)
        : m_isAttribute(isAttribute)
    {
    }
    void handleEvent(Event*, bool) override {}
    bool isAttribute() const override { return m_isAttribute; }

private:
    bool m_isAttribute;
};

// An HTML element: ids and class names through its attribute parsing, and attribute listeners
// for "on" names.
class TestHTMLElement : public Element {
public:
    static CountedPtr<Element> create(const QualifiedName& name, Document* document)
    {
        return new TestHTMLElement(name, document);
    }
    bool isHTMLElement() const override { return true; }
    void parseMappedAttribute(Attribute* attribute) override
    {
        const QualifiedName& name = attribute->name();
        if (name == HTMLNames::idAttr()) {
            setHasId(!attribute->value().isNull());
            if (NamedNodeMap* map = attributeMap(true))
                map->setIdValue(attribute->value());
            return;
        }
        if (name == HTMLNames::classAttr()) {
            setHasClass(hasClassCharacter(attribute->value()));
            if (NamedNodeMap* map = attributeMap(true))
                map->setClassNames(attribute->value());
            return;
        }
        String local = name.localName();
        if (local.startsWith("on"))
            setAttributeEventListener(InternedString(local.substring(2)), new TestListener(true));
    }
    bool childAllowed(Node* child) override
    {
        return !(child->isElementNode() && static_cast<Element*>(child)->localName() == "refused");
    }

private:
    static bool hasClassCharacter(const String& value)
    {
        for (unsigned i = 0; i < value.length(); ++i) {
            Utf16Unit c = value[i];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r')
                return true;
        }
        return false;
    }
    TestHTMLElement(const QualifiedName& name, Document* document)
        : Element(name, document)
    {
    }
};

// An HTML document whose elements in the XHTML namespace are TestHTMLElements.
class TestHTMLDocument : public Document {
public:
    static CountedPtr<Document> create() { return new TestHTMLDocument; }
    bool isHTMLDocument() const override { return true; }
    CountedPtr<Element> createElement(const String& name, ExceptionCode& ec) override
    {
        if (!isValidName(name)) {
            ec = INVALID_CHARACTER_ERR;
            return nullptr;
        }
        return createElement(QualifiedName(nullInterned, InternedString(name.lower()), xhtmlNamespaceInterned), false);
    }
    CountedPtr<Element> createElement(const QualifiedName& name, bool createdByParser) override
    {
        if (name.namespaceURI() == xhtmlNamespaceInterned)
            return TestHTMLElement::create(name, this);
        return Document::createElement(name, createdByParser);
    }

private:
    TestHTMLDocument()
        : Document(nullptr, false)
    {
    }
};

inline QualifiedName htmlName(const char* localName)
{
    return QualifiedName(nullInterned, InternedString(localName), xhtmlNamespaceInterned);
}

// Makes an HTML element of the document.
inline CountedPtr<Element> element(Document* document, const char* localName)
{
    return document->createElement(htmlName(localName), false);
}

// Adds `count` attributes a<k>="<k>", k running from `from` by `step`, as the tokenizer adds them
// (no search for an earlier attribute of the name).
inline void addNumberedAttributes(Element* element, long count, long from = 0, long step = 1)
{
    NamedNodeMap* map = element->attributeMap();
    for (long i = 0, k = from; i < count; ++i, k += step) {
        std::string number = std::to_string(k);
        map->addAttribute(adoptRef<Attribute>(
            MappedAttribute::create(InternedString(("a" + number).c_str()), InternedString(number.c_str()))));
    }
}

inline std::string utf8(const String& text)
{
    std::string result;
    for (unsigned i = 0; i < text.length(); ++i)
        result += static_cast<char>(text[i]);
    return result;
}

}  // namespace domtest
