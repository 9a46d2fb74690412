// Two page workers on one document, driven through the exports in the orders a host may use. Each
// worker's scripts get wrappers of their own context only (prototypes, constructors, functions,
// the location, attribute listeners, the open that document.open calls), so no script reaches the
// other worker's global; and one worker's clear or release leaves every wrapper, expando and
// answer of the other, whose reports stay its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/started_library.h"

namespace {

using lumotest::Report;

constexpr char16_t kPage[] = u"<html><body><p id='k'>x</p><p id='h' onclick='return this.id'></p></body></html>";

// Each page's first script: its name, an open of its own, expandos, a kept wrapper and a function
// taken through a wrapper's constructor.
std::u16string setupScript(char16_t name) {
    return std::u16string(u"var who = '") + name +
           u"'; window.open = function () { return who; }; document.body.mark = who; "
           u"document.getElementById('k').mark = who; var keptBody = document.body; "
           u"var keptTimer = document.body.constructor.constructor('return setTimeout')();";
}

// Function bodies that answer true in a page that sees only its own context's objects.
struct Check {
    const char* name;
    const char* body;
};
const Check kChecks[] = {
    {"paragraph prototype", "return Object.getPrototypeOf(document.getElementById('k')) === HTMLParagraphElement.prototype"},
    {"paragraph constructor", "return document.getElementById('k').constructor === HTMLParagraphElement"},
    {"functions of the body", "return document.body.appendChild.constructor === Function"},
    {"code through a wrapper runs here", "return document.body.constructor.constructor('return who')() === who"},
    {"one wrapper per node", "return document.body === keptBody && document.getElementById('k') === document.getElementById('k')"},
    {"expandos", "return document.body.mark === who && document.getElementById('k').mark === who"},
    {"owner document", "return document.getElementById('k').ownerDocument === document"},
    {"location", "return document.location === window.location"},
    {"document.open calls open of this window", "return document.open('u', 'n', 'f') === who"},
    {"attribute listener",
     "var p = document.getElementById('h'), f = p.onclick; "
     "return f.constructor === Function && f === p.onclick && f.call(p) === 'h'"},
    {"timer taken through a wrapper", "return keptTimer('0', 0) === 1 && keptTimer === setTimeout"},
    {"markup", "return document.getElementById('k').innerHTML === 'x'"},
};

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string probeScript() {
    std::string script;
    for (const Check& check : kChecks) {
        const std::string name = std::string("'") + check.name + ":'";
        script += "try { alert(" + name + " + (function () { " + check.body + " })()); } catch (e) { alert(" + name +
                  " + e); }\n";
    }
    return widen(script);
}

std::vector<std::string> expectedAlerts() {
    std::vector<std::string> rows;
    for (const Check& check : kChecks)
        rows.push_back(std::string("alert|window|") + check.name + ":true");
    return rows;
}

enum Step { InitA, InitB, ContextA, ContextB, SetupA, SetupB };

struct Order {
    const char* name;
    std::vector<Step> steps;
};
const Order kOrders[] = {
    {"both made, A's context and run before B's context", {InitA, InitB, ContextA, SetupA, ContextB, SetupB}},
    {"both made, B's context and run before A's context", {InitA, InitB, ContextB, SetupB, ContextA, SetupA}},
    {"A made and run before B is made", {InitA, ContextA, SetupA, InitB, ContextB, SetupB}},
};

struct Leave {
    const char* name;
    int leaver;  // 0: A, 1: B
    bool release;
};
const Leave kLeaves[] = {
    {"A cleared", 0, false},
    {"A released", 0, true},
    {"B cleared", 1, false},
    {"B released", 1, true},
};

class SharedDocumentWorkers : public lumotest::StartedLibrary {
protected:
    struct Page {
        char16_t name;
        int behaviorRoot = 0;
        LumoWorker* worker = nullptr;
    };

    void runStep(Step step) {
        Page& page = pages[step == InitB || step == ContextB || step == SetupB ? 1 : 0];
        if (step == InitA || step == InitB) {
            page.worker = V8InitWorker(document, &page.behaviorRoot, 0, nullptr, 1);
            ASSERT_NE(page.worker, nullptr);
        } else if (step == ContextA || step == ContextB) {
            EXPECT_EQ(V8CreateContext(page.worker), 0);
        } else {
            V8EmulationScript(page.worker, setupScript(page.name).c_str(), 5000);
        }
    }

    // Runs the checks in the page: every one holds, and every report goes to the page's worker.
    void expectOwnWorld(const Page& page) {
        SCOPED_TRACE(std::string("checks of page ") + static_cast<char>(page.name));
        recorder.clear();
        V8EmulationScript(page.worker, probeScript().c_str(), 5000);
        std::vector<std::string> alerts;
        for (const Report& report : recorder.reports()) {
            EXPECT_EQ(report.behaviorRoot, &page.behaviorRoot) << report.name;
            if (report.name == "alert")
                alerts.push_back("alert|" + report.object + "|" + (report.args.empty() ? "" : report.args[0]));
        }
        EXPECT_EQ(alerts, expectedAlerts());
    }

    LumoDocument* document = nullptr;
    Page pages[2] = {{u'A'}, {u'B'}};
};

TEST_F(SharedDocumentWorkers, EachWorkerSeesOnlyItsOwnWrappersAndKeepsThemWhenTheOtherGoes) {
    for (const Order& order : kOrders) {
        for (const Leave& leave : kLeaves) {
            SCOPED_TRACE(std::string(order.name) + ", then " + leave.name);
            document = CreateDocument(kPage, static_cast<int>(std::char_traits<char16_t>::length(kPage)),
                                      "http://localhost/");
            ASSERT_NE(document, nullptr);
            for (Step step : order.steps)
                runStep(step);
            expectOwnWorld(pages[0]);
            expectOwnWorld(pages[1]);
            // The workers keep the document for their scripts.
            EXPECT_EQ(ReleaseDocument(document), 0);

            const Page& leaver = pages[leave.leaver];
            const Page& stayer = pages[1 - leave.leaver];
            EXPECT_EQ(leave.release ? V8ReleaseWorker(leaver.worker) : V8ClearContext(leaver.worker), 0);
            expectOwnWorld(stayer);

            if (!leave.release) {
                EXPECT_EQ(V8ReleaseWorker(leaver.worker), 0);
            }
            EXPECT_EQ(V8ReleaseWorker(stayer.worker), 0);
        }
    }
}

}  // namespace
