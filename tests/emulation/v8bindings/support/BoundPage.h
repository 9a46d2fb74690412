// A page whose script globals name nodes made on the document side.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "support/PageFixture.h"

namespace bindingstest {

class BoundPageTest : public PageTest {
protected:
    // A new element of the document, with the attributes given, not in the tree.
    CountedPtr<Element> element(const char* tag, std::initializer_list<std::pair<const char*, const char*>> attributes = {}) {
        ExceptionCode code = 0;
        CountedPtr<Element> made = document->createElement(String(tag), code);
        for (const auto& attribute : attributes)
            made->setAttribute(String(attribute.first), String(attribute.second), code);
        return made;
    }
    using PageTest::bind;
    // The node's wrapper under the name on the page's global object.
    void bind(const char* name, Node* node) {
        v8::HandleScope scope(isolate);
        bind(name, WebCore::toV8(isolate, node));
    }
};

}  // namespace bindingstest
