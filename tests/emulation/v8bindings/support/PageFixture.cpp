/*
 * Assembles a live page for each test, records what it sends to the host, and checks that nothing
 * of it survives teardown. Scripts go through the proxy, while host callbacks append to file-wide
 * lists that the test then reads. Because those lists are shared, tests using them cannot run in
 * parallel within one process.
 */
#include "support/PageFixture.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "html/HTMLDocument.h"
#include "activex/generic_object_register.h"
#include "activex/v8_generic_object.h"
#include "events/host_events.h"
#include "worker/current_worker.h"
#include "worker/js_script_worker.h"

namespace bindingstest {

namespace {

// Only its address matters: the worker is given it, and `onReport` checks that it comes back.
int behaviorRoot;
std::vector<std::string> reports;
std::vector<std::pair<int, std::string>> logs;

// Name `a`, object `b` and arguments `c`, `d` give the row "a|b|c|d". A report with another root
// is recorded as "wrong root", so the comparison of rows fails.
void onReport(void* root, const char* name, const char* object, std::vector<std::string>* args, intptr_t) {
    std::string row = std::string(name) + "|" + object;
    for (const std::string& arg : *args)
        row += "|" + arg;
    reports.push_back(root == &behaviorRoot ? row : "wrong root");
}

// Keeps the low byte of each unit, so U+0141 becomes 'A' (0x41). Only Latin-1 text keeps its
// values.
void onLog(int level, const char16_t* text, const char*, int, intptr_t) {
    std::string narrow;
    for (const char16_t* c = text; *c; ++c)
        narrow.push_back(static_cast<char>(*c));
    logs.emplace_back(level, narrow);
}

}  // namespace

void PageTest::SetUp() {
    BindingsTest::SetUp();
    kova::HostEvents::registerEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0);
    kova::HostEvents::registerEvent(LUMO_EVENT_LOG, reinterpret_cast<LumoEventCallback>(onLog), 0);
    // The lists outlive a test, so rows left by the previous one are dropped here.
    reports.clear();
    logs.clear();
    CountedPtr<HTMLDocument> made = HTMLDocument::create();
    document = made.get();
    // `made` releases its reference when SetUp returns. This one keeps the raw pointer valid until
    // the `deref` in TearDown.
    document->ref();
    frame = PageFrame::create();
    frame->setDocument(document);
    document->setFrame(frame);
    frame->domWindow();
    proxy = new WebCore::V8Proxy(frame);
    frame->setProxy(proxy);
    worker = new kova::JSScriptWorker(nullptr, document, &behaviorRoot);
    frame->setWorker(worker);
    kova::setCurrentWorker(worker);
    WebCore::setCurrentProxyKey(proxy);
    ASSERT_TRUE(proxy->initContextIfNeeded());
    proxy->updateDocument();
    enterPage();
}

// The page is dismantled while the isolate still lives, and the base teardown disposes of it
// afterwards. The live counts are read last, once all owners are gone.
void PageTest::TearDown() {
    exitPage();
    frame->detach();
    WebCore::removeAllDOMObjectsInCurrentThread();
    delete proxy;
    frame->deref();
    document->deref();
    kova::GenericObjectRegister::instance().releaseWorker(worker);
    delete worker;
    for (int slot = 0; slot < kova::HostEvents::kSlotCount; ++slot)
        kova::HostEvents::unregisterEvent(slot);
    kova::V8GenericObject::releaseTemplates();
    BindingsTest::TearDown();
    EXPECT_EQ(PageFrame::liveCount(), 0);
    EXPECT_EQ(WebCore::DOMWindow::liveCount(), 0);
    EXPECT_EQ(WebCore::V8Proxy::liveCount(), 0);
    EXPECT_EQ(WebCore::V8AbstractEventListener::liveCount(), 0);
}

void PageTest::enterPage() {
    if (!entered_ && proxy->hasContext()) {
        proxy->context()->Enter();
        entered_ = true;
    }
}

void PageTest::exitPage() {
    if (entered_) {
        // Asks the isolate for the entered context, not the proxy, which may have dropped its own
        // by now.
        isolate->GetEnteredOrMicrotaskContext()->Exit();
        entered_ = false;
    }
}

std::string PageTest::page(const std::string& script) {
    // When the proxy no longer has a context, the old one is exited before a new one is made and
    // entered, keeping enters and exits paired.
    if (!proxy->hasContext()) {
        exitPage();
        proxy->initContextIfNeeded();
        enterPage();
    }
    v8::HandleScope scope(isolate);
    v8::Local<v8::Value> result = proxy->evaluate(WebCore::ScriptSource{String(script.c_str()), ParsedURL(), 1});
    if (result.IsEmpty())
        return "<none>";
    v8::String::Utf8Value text(isolate, result);
    return *text ? *text : "";
}

std::vector<std::string> PageTest::takeReports() {
    std::vector<std::string> taken;
    taken.swap(reports);
    return taken;
}

// Reports must match in order and number. A mismatch does not stop the remaining cases, which
// share the page and see earlier side effects.
void PageTest::expectCases(std::initializer_list<PageCase> cases) {
    takeReports();
    for (const PageCase& c : cases) {
        EXPECT_EQ(page(c.script), c.result) << c.script;
        EXPECT_EQ(takeReports(), c.reports) << c.script;
    }
}

// Copies matching lines without removing them, so a second call returns them again.
std::vector<std::string> PageTest::logsAt(int level) {
    std::vector<std::string> found;
    for (const auto& entry : logs) {
        if (entry.first == level)
            found.push_back(entry.second);
    }
    return found;
}

// Uses the current context, normally the page's, and not the fixture's own `context`.
void PageTest::bind(const char* name, v8::Local<v8::Value> value) {
    v8::Local<v8::Context> current = isolate->GetCurrentContext();
    current->Global()->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), value).Check();
}

}  // namespace bindingstest
