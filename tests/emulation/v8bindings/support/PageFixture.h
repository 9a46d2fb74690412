// A page as a page worker sets it up: a document, its frame, the frame's window and the script
// proxy, a live worker whose reports the test records, and the page context entered.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "support/BindingsTestIsolate.h"

#include <v8.h>

class Document;
class PageFrame;

namespace kova {
class JSScriptWorker;
}
namespace WebCore {
class V8Proxy;
}

namespace bindingstest {

// A script, the text it answers and the reports it sends ("name|object|arg..." each).
struct PageCase {
    const char* script;
    const char* result;
    std::vector<std::string> reports;
};

class PageTest : public BindingsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script through the proxy; the result as UTF-8 text ("<none>" without a value).
    std::string page(const std::string& script);
    // The reports sent since the last call, one row each: "name|object|arg...".
    std::vector<std::string> takeReports();
    // The log lines at the level sent since the last takeReports.
    std::vector<std::string> logsAt(int level);
    // Sets the value as a property of the page's global object.
    void bind(const char* name, v8::Local<v8::Value> value);
    // Drops the reports so far, then runs each case, checking its answer and its reports.
    void expectCases(std::initializer_list<PageCase> cases);

    Document* document = nullptr;
    PageFrame* frame = nullptr;
    WebCore::V8Proxy* proxy = nullptr;
    kova::JSScriptWorker* worker = nullptr;

private:
    void enterPage();
    void exitPage();
    bool entered_ = false;
};

}  // namespace bindingstest
