// Runs a byte-chosen sequence of tree and attribute operations over a small pool of nodes: no
// sequence may crash, touch freed memory or leak.
#include <cstddef>
#include <cstdint>
#include <algorithm>

#include "dom/Attr.h"
#include "dom/DocumentFragment.h"
#include "dom/Text.h"
#include "dom/standins/PageFrame.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "tests/htmlparser/src/dom/DomStandIns.h"

using namespace domtest;

namespace {

const unsigned poolSize = 12;
const char* const tagNames[] = { "div", "p", "br", "body", "head", "frameset", "html", "table", "tr", "form",
                                 "img", "image", "title", "wbr", "blink", "x:stroke" };
const unsigned tagCount = sizeof tagNames / sizeof tagNames[0];
const char* const markups[] = { "", "x", "<b>y</b>", "a&b" };
const char* const ids[] = { "a", "b", "c" };

class Operations {
public:
    Operations(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    void run()
    {
        m_documents[0] = HTMLDocument::create(&m_frame);
        m_documents[1] = Document::create(nullptr, false);
        while (m_position < m_size)
            step();
    }

private:
    uint8_t next() { return m_position < m_size ? m_data[m_position++] : 0; }
    Node* pick() { return m_pool[next() % poolSize].get(); }
    CountedPtr<Node>& slot() { return m_pool[next() % poolSize]; }
    Document* document() { return m_documents[next() % 2].get(); }
    InternedString id() { return InternedString(ids[next() % 3]); }
    Element* pickElement()
    {
        Node* node = pick();
        return node && node->isElementNode() ? static_cast<Element*>(node) : nullptr;
    }
    HTMLElement* pickHTMLElement()
    {
        Element* element = pickElement();
        return element && element->isHTMLElement() ? static_cast<HTMLElement*>(element) : nullptr;
    }
    CountedPtr<Element> makeElement()
    {
        Document* target = document();
        const char* tag = tagNames[next() % tagCount];
        if (target->isHTMLDocument())
            return ElementFactory::createHTMLElement(htmlName(tag), target, nullptr, next() & 1);
        return element(target, tag);
    }

    void step()
    {
        ExceptionCode ec = 0;
        switch (next() % 24) {
        case 0:
            slot() = makeElement();
            break;
        case 1:
            slot() = document()->createTextNode("text");
            break;
        case 2:
            slot() = document()->createDocumentFragment();
            break;
        case 3:
            if (Node* parent = pick())
                parent->appendChild(pick(), ec);
            break;
        case 4:
            if (Node* parent = pick())
                parent->insertBefore(pick(), pick(), ec);
            break;
        case 5:
            if (Node* parent = pick())
                parent->replaceChild(pick(), pick(), ec);
            break;
        case 6:
            if (Node* child = pick()) {
                if (ContainerNode* parent = child->parentNode())
                    parent->removeChild(child, ec);
            }
            break;
        case 7: {
            // The parser only adds fresh nodes below the node it built last.
            Node* parent = pick();
            Node* child = pick();
            if (parent && child && !child->parentNode() && !child->contains(parent)
                && child->nodeType() != Node::DOCUMENT_FRAGMENT_NODE && child->document() == parent->document())
                parent->parserAddChild(child);
            break;
        }
        case 8:
            if (Element* e = pickElement())
                e->setAttribute("id", id().string(), ec);
            break;
        case 9:
            if (Element* found = document()->getElementById(id()))
                found->nodeName();
            break;
        case 10:
            if (Node* node = pick()) {
                if (node->nodeType() == Node::TEXT_NODE)
                    slot() = static_cast<Text*>(node)->splitText(next() % 6, ec);
            }
            break;
        case 11:
            if (Node* node = pick())
                node->normalize();
            break;
        case 12:
            if (Node* node = pick())
                slot() = node->cloneNode(next() & 1);
            break;
        case 13:
            if (Node* node = pick()) {
                if (node->isContainerNode())
                    static_cast<ContainerNode*>(node)->removeChildren();
            }
            break;
        case 14:
            slot() = nullptr;
            break;
        case 15:
            if (Node* node = pick())
                node->textContent(next() & 1);
            break;
        case 16:
            if (Element* e = pickElement()) {
                if (CountedPtr<Attr> attr = e->getAttributeNode("id"))
                    attr->setValue(id().string());
            }
            break;
        case 17:
            if (Node* node = pick())
                slot() = document()->adoptNode(node, ec);
            break;
        case 18:
            if (Node* node = pick())
                node->setTextContent(next() & 1 ? "new" : "", ec);
            break;
        case 19:
            if (Element* e = pickElement())
                e->removeAttribute("id");
            break;
        case 20:
            checkNames();
            break;
        case 21:
            if (HTMLElement* e = pickHTMLElement())
                e->innerHTML();
            break;
        case 22:
            if (HTMLElement* e = pickHTMLElement())
                e->setInnerHTML(markups[next() % 4], ec);
            break;
        case 23:
            if (HTMLElement* e = pickHTMLElement())
                e->outerHTML();
            break;
        }
    }

    // A short name of units that the name checks treat differently, through every checked factory.
    void checkNames()
    {
        static const Utf16Unit units[] = { 'a', 'Z', '1', ':', '-', '.', '_', ' ', 0xB7, 0xE9, 0xFF, 0x100,
                                           0x387, 0xD800, 0xDC00, 0x2BB };
        Utf16Unit name[6];
        unsigned length = next() % 7;
        for (unsigned i = 0; i < length && i < 6; ++i)
            name[i] = units[next() % 16];
        String text(name, std::min(length, 6u));
        const char* namespaces[] = { nullptr, "urn:x", "http://www.w3.org/2000/xmlns/" };
        const char* ns = namespaces[next() % 3];
        ExceptionCode ec = 0;
        Document* target = document();
        target->createElementNS(ns, text, ec);
        target->createAttributeNS(ns, text, ec);
        target->createAttribute(text, ec);
        target->createElement(text, ec);
        if (Element* e = pickElement()) {
            e->setAttributeNS(ns, text, "v", ec);
            e->setAttribute(text, "v", ec);
            e->getAttribute(text);
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    PageFrame m_frame;
    CountedPtr<Document> m_documents[2];
    CountedPtr<Node> m_pool[poolSize];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startUp();
    {
        Operations operations(data, size);
        operations.run();
    }
    tearDown();
    return 0;
}
