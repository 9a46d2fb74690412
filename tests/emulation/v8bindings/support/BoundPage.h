// A page whose script globals name nodes made on the document side, and a table runner that checks
// each script's answer and the reports it sent.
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

struct ReportCase {
    const char* script;
    const char* result;
    std::vector<std::string> reports;  // "name|object|arg..."
};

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
    // The node's wrapper under the name on the page's global object.
    void bind(const char* name, Node* node) {
        v8::HandleScope scope(isolate);
        v8::Local<v8::Context> page = proxy->context();
        page->Global()
            ->Set(page, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), WebCore::toV8(isolate, node))
            .Check();
    }
    void expectCases(std::initializer_list<ReportCase> cases) {
        takeReports();
        for (const ReportCase& c : cases) {
            EXPECT_EQ(page(c.script), c.result) << c.script;
            EXPECT_EQ(takeReports(), c.reports) << c.script;
        }
    }
};

}  // namespace bindingstest
