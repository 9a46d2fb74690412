// A style element (without children, so its wrapper may go) that a page appended again and
// again, removed and dropped, goes with its wrapper
// at a collection the host asks for; the document's sheet list read afterwards never touches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumo64.h"

namespace {

std::vector<std::string> alerts;
int behaviorRoot = 0;

// The host collects the heap when the page alerts "collect", as a host may from its callback.
void onReport(void*, const char* name, const char*, std::vector<std::string>* args, intptr_t) {
    if (std::string(name) != "alert" || !args || args->empty())
        return;
    if (args->front() == "collect")
        V8CleanHeap();
    else
        alerts.push_back(args->front());
}

TEST(StyleSheetCollection, ADroppedStyleLeavesNoSheetToReadAfterACollection) {
    V8Initialize();
    ASSERT_EQ(InitializeParser(), 0);
    ASSERT_EQ(RegisterEvent(LUMO_EVENT_BEHAVIOR_REPORT, reinterpret_cast<LumoEventCallback>(onReport), 0), 0);
    const std::u16string page = u"<html><head><style>b { width: 1px }</style></head><body></body></html>";
    LumoDocument* document = CreateDocument(page.c_str(), static_cast<int>(page.size()), "http://localhost/");
    ASSERT_NE(document, nullptr);
    LumoWorker* worker = V8InitWorker(document, &behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(worker, nullptr);
    ASSERT_EQ(V8CreateContext(worker), 0);
    V8EmulationScript(worker,
                      u"(function () {"
                      u"  var head = document.getElementsByTagName('head')[0];"
                      u"  var style = document.createElement('style');"
                      u"  head.appendChild(style); head.appendChild(style); head.appendChild(style);"
                      u"  head.removeChild(style);"
                      u"})();",
                      5000);
    V8EmulationScript(worker, u"alert('collect')", 5000);
    V8EmulationScript(worker, u"alert(document.styleSheets.length)", 5000);
    EXPECT_EQ(alerts, std::vector<std::string>{"1"});
    V8ClearContext(worker);
    V8ReleaseWorker(worker);
    ReleaseDocument(document);
    UnregisterEvent(LUMO_EVENT_BEHAVIOR_REPORT);
    FinalizeParser();
}

}  // namespace
