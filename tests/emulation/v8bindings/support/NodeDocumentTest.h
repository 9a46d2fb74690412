// A bindings test over a stand-in HTML document holding <html><body>, with script globals bound
// by name; the wrappers go before the document at teardown, so every node is freed.
#pragma once

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/BindingsTestIsolate.h"

namespace bindingstest {

class NodeDocumentTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        document = domtest::TestHTMLDocument::create();
        CountedPtr<Element> html = domtest::element(document.get(), "html");
        body = domtest::element(document.get(), "body");
        ExceptionCode code = 0;
        document->appendChild(html, code);
        html->appendChild(body, code);
        ASSERT_EQ(code, 0);
    }
    void TearDown() override {
        WebCore::removeAllDOMObjectsInCurrentThread();
        body = nullptr;
        document = nullptr;
        BindingsTest::TearDown();
    }
    void bind(const char* name, v8::Local<v8::Value> value) {
        v8::Local<v8::Context> current = context.Get(isolate);
        current->Global()->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), value).Check();
    }
    void bind(const char* name, Node* node) { bind(name, WebCore::toV8(isolate, node)); }

    CountedPtr<Document> document;
    CountedPtr<Element> body;
};

}  // namespace bindingstest
