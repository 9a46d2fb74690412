// Every export that calls the host, at each callback it makes before or during its work (log lines
// on the host's thread and on the emulation thread, a script's report, a DOM walk's visit), with
// the callback releasing the export's document or another one, finalising, or finalising and
// initialising again: inside a request or a parse each is refused with its "not held" answer and
// nothing is released; inside a DOM walk only the teardown is refused. The export ends as it would
// without the callback, and the library goes on. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "emulation/support/library_goes_on.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;
using lumotest::expectPageRuns;
using lumotest::hasReport;

// Two p elements and one script, so both walks have something to visit. The text of "a" is what
// runsOnDocument reads back.
const char16_t kPage[] = u"<body><p id=a>first</p><script>var s = 1;</script><p id=c>last</p></body>";
// The object element makes the parse log the line that CreateDocumentParseLine waits for.
const char16_t kObjectPage[] = u"<object></object><p id=a>first</p><script>var s = 2;</script>";

enum class Action { releaseSame, releaseOther, finalize, finalizeAndInitialize };
enum class Trigger { log, report, walk };
enum class Place { request, parse, walk };
enum class Setup { documents, worker, workerWithContext };

// What one case shares between runCase, the site's run function and the callback. The function
// objects refer back to the scene and to locals of runCase, so they are of use only while runCase
// is on the stack.
struct Scene {
    HostLibrary& host;
    LumoDocument* other = nullptr;
    LumoDocument* document = nullptr;   // the export's; made by the export in CreateDocument's cases
    LumoWorker* worker = nullptr;
    std::function<void()> action = {};  // what the callback does, once
    std::function<void()> arm = {};     // makes the callback call action, just before the export
};

// One row of the table: an export, the moment at which it calls the host, and what has to exist
// before. Place decides whether a release is allowed there, and the two flags decide which actions
// and checks make sense.
struct CallbackSite {
    const char* name;
    Trigger trigger;
    const char* text;  // the log line's text or the report's name
    Place place;
    Setup setup;
    bool hasSameDocument;  // the export works on a document held before it
    bool keepsDocuments;   // the export itself releases no document
    bool (*run)(Scene&);   // arms the callback, calls the export; whether it answered as without one
};

// A page worker made on the scene's document that runs a script reading it.
bool runsOnDocument(Scene& s, LumoWorker* worker) {
    // Creates a context only for a worker that is not the scene's own. initWorker passes its fresh
    // worker without storing it in the scene; the scene's worker has its context already when it
    // comes here.
    if (!worker || (s.worker != worker && s.host.V8CreateContext(worker) != 0))
        return false;
    s.host.V8EmulationScript(worker, u"alert('on ' + document.getElementById('a').textContent)", 10000);
    return hasReport(s.host, "alert|on first");
}

// runCase has already initialised the library, so it is finalised first to give the armed call a
// real start to do. This drops the scene's documents, which is why the site does not claim to keep
// them.
bool initializeParser(Scene& s) {
    s.host.FinalizeParser();
    s.arm();
    return s.host.InitializeParser() == 0;
}

bool initWorker(Scene& s) {
    s.arm();
    LumoWorker* worker = s.host.worker(s.document, 0);
    return runsOnDocument(s, worker);
}

bool createDocument(Scene& s) {
    s.arm();
    // Replaces the scene's document, so the later check that the export's document is held looks
    // at the one made while the callback ran.
    s.document = s.host.page(kObjectPage);
    std::u16string name;
    return s.document && LUMO_DL(GetNodeName)(s.host.GetRootNode(s.document), &name) == 0 && name == u"#document";
}

bool incParseDocument(Scene& s) {
    s.arm();
    if (s.host.IncParseDocument(u"<object></object><p id=more>more</p>", -1, s.document) != 0)
        return false;
    int found = 0;
    s.host.IterateTagList(
        s.document, "p", [](LumoNode*, void* user) { ++*static_cast<int*>(user); }, &found);
    // Two p elements from kPage and the one added here. A lost document or a broken parse would
    // give another count.
    return found == 3;
}

bool releaseDocument(Scene& s) {
    s.arm();
    // A released document no longer answers with a root node, so this shows that the export did
    // its own release after refusing the one in the callback.
    return s.host.ReleaseDocument(s.document) == 0 && !s.host.GetRootNode(s.document);
}

bool createContext(Scene& s) {
    s.arm();
    return s.host.V8CreateContext(s.worker) == 0 && runsOnDocument(s, s.worker);
}

bool installGlobalHook(Scene& s) {
    s.arm();
    // This export answers 1 on success, where the others checked here answer 0.
    return s.host.V8InstallGlobalHook("_marker_", s.worker) == 1;
}

bool emulationScript(Scene& s) {
    s.arm();
    return runsOnDocument(s, s.worker);
}

bool clearContext(Scene& s) {
    s.arm();
    return s.host.V8ClearContext(s.worker) == 0;
}

bool releaseWorker(Scene& s) {
    s.arm();
    // The second call must answer -1: the first has really released the worker, whatever the
    // callback tried.
    return s.host.V8ReleaseWorker(s.worker) == 0 && s.host.V8ReleaseWorker(s.worker) == -1;
}

bool finalizeParser(Scene& s) {
    s.arm();
    // Finalising drops the documents still held, and the other document stands for them.
    return s.host.FinalizeParser() == 0 && !s.host.GetRootNode(s.other);
}

// One visitor for both walks, which differ only in the item type. It acts on the first item and
// lets the rest pass.
template <typename Item>
void visit(Item*, void* user) {
    auto* scene = static_cast<Scene*>(user);
    // The action is emptied before it is called, so the second p of kPage, or a nested visit, does
    // not run it again.
    if (scene->action)
        std::exchange(scene->action, nullptr)();
}

bool iterateTagList(Scene& s) {
    s.arm();
    // With releaseSame the callback releases the very document being walked, and the walk must
    // still end with 0.
    return s.host.IterateTagList(s.document, "p", visit<LumoNode>, &s) == 0;
}

bool iterateScriptElement(Scene& s) {
    s.arm();
    return s.host.IterateScriptElement(s.document, visit<LumoScriptElement>, &s) == 0;
}

// Several rows share a run function and differ in the line they wait for, so that one export is
// interrupted at successive steps: initWorker has four. InitializeParser and CreateDocument have
// no document of their own beforehand. InitializeParser, ReleaseDocument and FinalizeParser rows
// do not keep documents, as their run functions drop at least one.
const CallbackSite kSites[] = {
    {"InitializeParserFirstPassLine", Trigger::log, "idle_check_time_interval_ is", Place::request,
     Setup::documents, false, false, initializeParser},
    {"V8InitWorkerPackLine", Trigger::log, "[lumo] PatterPack Address=", Place::request, Setup::documents, true, true,
     initWorker},
    {"V8InitWorkerRequestLine", Trigger::log, "Event: EVENT_INIT_WORKER", Place::request, Setup::documents, true,
     true, initWorker},
    {"V8InitWorkerBuildLine", Trigger::log, "Init worker for HTML", Place::request, Setup::documents, true, true,
     initWorker},
    {"V8InitWorkerLastLine", Trigger::log, "init worker ", Place::request, Setup::documents, true, true, initWorker},
    {"CreateDocumentFirstLine", Trigger::log, "[LUMO][ExportAPI] CreateDocument", Place::parse, Setup::documents,
     false, true, createDocument},
    {"CreateDocumentParseLine", Trigger::log, "[LUMO] OBJECT HTML ELEMENT", Place::parse, Setup::documents, false,
     true, createDocument},
    {"IncParseDocumentFirstLine", Trigger::log, "[LUMO][ExportAPI] IncParseDocument", Place::parse, Setup::documents,
     true, true, incParseDocument},
    {"IncParseDocumentParseLine", Trigger::log, "[LUMO] OBJECT HTML ELEMENT", Place::parse, Setup::documents, true,
     true, incParseDocument},
    {"ReleaseDocumentPostLine", Trigger::log, "TriggerEvent: EVENT_RELEASE_DOCUMENT", Place::request,
     Setup::documents, true, false, releaseDocument},
    {"ReleaseDocumentServiceLine", Trigger::log, "idle_check_time_interval_ is", Place::request, Setup::documents,
     true, false, releaseDocument},
    {"V8CreateContextPostLine", Trigger::log, "TriggerEvent: EVENT_CREATE_CONTEXT", Place::request, Setup::worker,
     true, true, createContext},
    {"V8CreateContextServiceLine", Trigger::log, "Create New Context success", Place::request, Setup::worker, true,
     true, createContext},
    {"V8InstallGlobalHookServiceLine", Trigger::log, "Event: EVENT_INSTALL_GLOBAL_HOOK", Place::request,
     Setup::workerWithContext, true, true, installGlobalHook},
    {"V8EmulationScriptServiceLine", Trigger::log, "[JSEmulator]Event: EVENT_EMULATE_SCRIPT", Place::request,
     Setup::workerWithContext, true, true, emulationScript},
    {"V8EmulationScriptReport", Trigger::report, "alert", Place::request, Setup::workerWithContext, true, true,
     emulationScript},
    {"V8EmulationScriptLastLine", Trigger::log, "ExitEvent: EVENT_EMULATE_SCRIPT", Place::request,
     Setup::workerWithContext, true, true, emulationScript},
    {"V8ClearContextServiceLine", Trigger::log, "Event: EVENT_CLEAR_CONTEXT", Place::request,
     Setup::workerWithContext, true, true, clearContext},
    {"V8ClearContextLastLine", Trigger::log, "clean woker all", Place::request, Setup::workerWithContext, true, true,
     clearContext},
    {"V8ReleaseWorkerFirstLine", Trigger::log, "release worker ", Place::request, Setup::workerWithContext, true,
     true, releaseWorker},
    {"V8ReleaseWorkerServiceLine", Trigger::log, "Event: EVENT_RELEASE_WORKER", Place::request,
     Setup::workerWithContext, true, true, releaseWorker},
    {"FinalizeParserPostLine", Trigger::log, "TriggerEvent: EVENT_RELEASE_WORKER", Place::request,
     Setup::workerWithContext, true, false, finalizeParser},
    {"FinalizeParserServiceLine", Trigger::log, "Event: EVENT_RELEASE_WORKER", Place::request,
     Setup::workerWithContext, true, false, finalizeParser},
    {"IterateTagListVisit", Trigger::walk, "", Place::walk, Setup::documents, true, true, iterateTagList},
    {"IterateScriptElementVisit", Trigger::walk, "", Place::walk, Setup::documents, true, true,
     iterateScriptElement},
};

struct ActionCase {
    const char* name;
    Action action;
};

const ActionCase kActions[] = {
    {"ReleaseDocument of the export's document", Action::releaseSame},
    {"ReleaseDocument of another document", Action::releaseOther},
    {"FinalizeParser", Action::finalize},
    {"FinalizeParser and InitializeParser", Action::finalizeAndInitialize},
};

// Starts at 7, which is neither of the expected answers 0 and -1, so a call that was not made
// cannot pass for one that was.
struct Answers {
    intptr_t first = 7;
    intptr_t second = 7;
    bool called = false;
};

// Runs inside the callback and only notes the answers; they are judged in runCase once the export
// has returned.
void act(Action action, Scene& s, Answers& answers) {
    answers.called = true;
    switch (action) {
    case Action::releaseSame: answers.first = s.host.ReleaseDocument(s.document); break;
    case Action::releaseOther: answers.first = s.host.ReleaseDocument(s.other); break;
    case Action::finalize: answers.first = s.host.FinalizeParser(); break;
    case Action::finalizeAndInitialize:
        answers.first = s.host.FinalizeParser();
        answers.second = s.host.InitializeParser();
        break;
    }
}

// Tells the two document releases from the two teardowns, which a walk treats differently.
bool released(Action action) { return action == Action::releaseSame || action == Action::releaseOther; }

void runCase(const CallbackSite& site, Action action, HostLibrary& host, Problems& problems) {
    alarm(60);  // a deadlock ends the process
    host.V8Initialize();
    host.InitializeParser();
    Scene s{host};
    s.other = host.page(u"<p id=o>other</p>");
    s.document = host.page(kPage);
    if (site.setup != Setup::documents)
        s.worker = host.worker(s.document, 0);
    // The documents and the worker are made before arming, so the log lines of this preparation do
    // not set off the action.
    if (site.setup == Setup::workerWithContext)
        problems.expectEq(host.V8CreateContext(s.worker), 0, "V8CreateContext before");
    Answers answers;
    s.action = [&] { act(action, s, answers); };
    // Called by the run function right before the export under test, after any preparation of its
    // own such as the FinalizeParser in initializeParser.
    s.arm = [&] {
        switch (site.trigger) {
        case Trigger::log: host.callOnLog(site.text, [&] { std::exchange(s.action, nullptr)(); }); break;
        case Trigger::report:
            host.callOnReport(site.text, [&] {
                // A later report of the same name finds the action already emptied, and calling an
                // empty std::function would throw.
                if (s.action)
                    std::exchange(s.action, nullptr)();
            });
            break;
        // Nothing to arm: visit gets the scene as its user pointer and takes the action from
        // there.
        case Trigger::walk: break;
        }
    };
    problems.expect(site.run(s), "the export answers as without the callback");
    // The callbacks refer to the scene and must not fire during the checks below, which call
    // exports again.
    host.callOnLog("", nullptr);
    host.callOnReport("", nullptr);
    problems.expect(answers.called, "the callback came");

    // Only a document release inside a walk goes through. For IterateTagListVisit with releaseSame
    // the call answers 0 and only the other document is still held; for an init worker line it
    // answers -1 and both are held.
    const bool allowed = site.place == Place::walk && released(action);
    // A refused ReleaseDocument answers -1, but a refused FinalizeParser answers 0 like one that
    // worked. For the teardowns it is therefore the log line below that shows the refusal.
    problems.expectEq(answers.first, released(action) && !allowed ? -1 : 0, "the call's answer");
    if (action == Action::finalizeAndInitialize)
        problems.expectEq(answers.second, 0, "InitializeParser's answer");
    if (!allowed)
        problems.expect(host.hasLog("fail: called from a callback"), "the refusal line");
    // Left out for exports that drop documents themselves, where a missing root node would say
    // nothing about the callback.
    if (site.keepsDocuments) {
        const bool sameReleased = allowed && action == Action::releaseSame;
        const bool otherReleased = allowed && action == Action::releaseOther;
        problems.expectEq(host.GetRootNode(s.document) != nullptr, !sameReleased, "the export's document held");
        problems.expectEq(host.GetRootNode(s.other) != nullptr, !otherReleased, "the other document held");
    }

    lumotest::expectTheLibraryGoesOn(host, problems);
}

// GoogleTest finds this by the argument's type and prints the site's name instead of the raw bytes
// of the struct.
void PrintTo(const CallbackSite& site, std::ostream* out) { *out << site.name; }

class ExportCallbackReentry : public ::testing::TestWithParam<CallbackSite> {};

TEST_P(ExportCallbackReentry, IsRefusedWhereItWouldPullTheExportsObjectsAway) {
    const CallbackSite& site = GetParam();
    for (const ActionCase& action : kActions) {
        // There is no earlier document to release while InitializeParser or CreateDocument runs.
        if (action.action == Action::releaseSame && !site.hasSameDocument)
            continue;
        if (released(action.action) && site.run == initializeParser)
            continue;  // no document lives across InitializeParser
        SCOPED_TRACE(action.name);
        lumotest::expectInHostProcess(
            [&](HostLibrary& host, Problems& problems) { runCase(site, action.action, host, problems); });
    }
}

// The site's name becomes part of the test's name, so it has to be unique and made of letters and
// digits without spaces.
INSTANTIATE_TEST_SUITE_P(EverySite, ExportCallbackReentry, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<CallbackSite>& info) { return info.param.name; });

}  // namespace
