// Two page workers on two documents, driven through the exports: what one worker's clear
// releases is its own, never the wrappers of the other worker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/started_library.h"

namespace {

using lumotest::Recorder;

LumoDocument* documentOf(const std::u16string& html) {
    return CreateDocument(html.c_str(), static_cast<int>(html.size()), "http://localhost/");
}

class TwoPageWorkers : public lumotest::StartedLibrary {};

TEST_F(TwoPageWorkers, ClearingAWorkerWithoutAContextLeavesTheOtherWorkersWrappers) {
    LumoDocument* first = documentOf(u"<html><body><p id='k' title='first'></p></body></html>");
    LumoDocument* second = documentOf(u"<html><body><p id='k' title='kept'></p></body></html>");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    LumoWorker* a = V8InitWorker(first, &Recorder::behaviorRoot, 0, nullptr, 1);
    LumoWorker* b = V8InitWorker(second, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(V8CreateContext(b), 0);
    // The paragraph leaves the tree: only the script's wrapper keeps it.
    V8EmulationScript(b, u"var body = document.body; body.mark = 7; var d = document.getElementById('k'); "
                         u"body.removeChild(d);", 5000);
    V8ClearContext(a);
    V8EmulationScript(b, u"alert([document.body === body, document.body.mark, d.getAttribute('title')].join())",
                      5000);
    const std::vector<std::string> rows = recorder.reportRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "alert|window|true,7,kept");
    V8ClearContext(b);
    V8ReleaseWorker(a);
    V8ReleaseWorker(b);
    EXPECT_EQ(ReleaseDocument(first), 0);
    EXPECT_EQ(ReleaseDocument(second), 0);
}

}  // namespace
