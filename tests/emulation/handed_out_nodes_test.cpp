// Nodes and script elements handed to a host that loads the library: valid, whatever the page's
// scripts did to them, until their document is released; afterwards, and after FinalizeParser,
// every node export gives its "not held" or "not initialised" answer instead of reading them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

// The first script replaces the body's content, so once it runs the second script, the div and the
// p are all out of the document while the host still holds pointers to them. The second script has
// both a src and a text, so both can be read back.
const char16_t kPage[] =
    u"<html><body><script>document.body.innerHTML = '<b>gone</b>';</script>"
    u"<script src='later.js'>alert('second ran')</script>"
    u"<div><p id=deep>deep text</p></div></body></html>";

// What the host got before the page's first script ran.
struct HandedOut {
    std::vector<LumoScriptElement*> scripts;
    // The same two elements as in scripts, as nodes; index 1 is the second script in both.
    std::vector<LumoNode*> scriptNodes;
    LumoNode* root = nullptr;
    LumoNode* deep = nullptr;  // the p element, reached by the walk
};

// user must point to a vector of the same Item as the callback's: the cast from void* is
// unchecked, so a mismatch would compile.
template <typename Item>
void collect(Item* item, void* user) {
    static_cast<std::vector<Item*>*>(user)->push_back(item);
}

// Has to run before the page's first script, which takes the second script and the p out of the
// document and so out of reach of these walks.
HandedOut handOut(LumoDocument* document) {
    HandedOut handed;
    LUMO_DL(IterateScriptElement)(document, collect<LumoScriptElement>, &handed.scripts);
    LUMO_DL(IterateTagList)(document, "script", collect<LumoNode>, &handed.scriptNodes);
    handed.root = LUMO_DL(GetRootNode)(document);
    // Step 2 leads from the root through the tree until it gives null; step 0, used further down,
    // gives the parent.
    for (LumoNode* node = handed.root; node; node = LUMO_DL(GetNextNode)(node, 2)) {
        // Declared inside the loop so that no id of an earlier node can be taken for this one's.
        std::u16string id;
        if (LUMO_DL(GetNodeAttr)(node, "id", &id) == 0 && id == u"deep")
            handed.deep = node;
    }
    return handed;
}

// Keeps one char for each UTF-16 unit, which is right only for ASCII, all that the compared texts
// hold.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Each script-element and node export on the second script element and its node, as the
// page left them: removed from the document but still readable.
void expectReadable(const HandedOut& handed, Problems& problems) {
    LumoScriptElement* second = handed.scripts[1];
    std::u16string text;
    problems.expectEq(LUMO_DL(GetText)(second, &text), 0, "GetText");
    problems.expectEq(narrow(text), std::string("alert('second ran')"), "the text");
    problems.expectEq(LUMO_DL(OrignalInlineScript)(second, &text), 0, "OrignalInlineScript");
    problems.expectEq(LUMO_DL(GetSrc)(second, &text), 0, "GetSrc");
    problems.expectEq(narrow(text), std::string("http://host.test/later.js"), "the src");
    problems.expectEq(LUMO_DL(SetIsExecuted)(second, 1), 0, "SetIsExecuted");
    problems.expectEq(int(LUMO_DL(IsExecuted)(second)), 1, "IsExecuted");
    LumoNode* node = handed.scriptNodes[1];
    problems.expectEq(LUMO_DL(GetNodeName)(node, &text), 0, "GetNodeName");
    problems.expectEq(narrow(text), std::string("SCRIPT"), "the name");
    problems.expect(LUMO_DL(GetNextNode)(node, 0) == nullptr, "the removed element has no parent");
    problems.expectEq(LUMO_DL(GetNodeContent)(handed.deep, &text), 0, "GetNodeContent of a removed subtree");
    problems.expectEq(narrow(text), std::string("deep text"), "the removed subtree's text");
    // Replacing the content cut only the links to the body: the p still has its div as parent, and
    // the div has none.
    LumoNode* div = LUMO_DL(GetNextNode)(handed.deep, 0);
    problems.expect(div && !LUMO_DL(GetNextNode)(div, 0), "the removed subtree's top ends the parent chain");
}

// Every node and script-element export's answer for a handle it must not read.
void expectRefused(const HandedOut& handed, int statusCode, Problems& problems, const std::string& when) {
    // statusCode is -1 where the library runs but does not hold the handle, and -13 where it is
    // not initialised.
    LumoScriptElement* second = handed.scripts[1];
    LumoNode* node = handed.scriptNodes[1];
    // Filled beforehand so that GetText can be seen to empty it; the later calls get the already
    // empty string.
    std::u16string text = u"kept";
    problems.expectEq(LUMO_DL(SetIsExecuted)(second, 1), statusCode, when + ": SetIsExecuted");
    // 0 even where expectReadable set the flag to 1 before, so the answer does not come from the
    // element.
    problems.expectEq(int(LUMO_DL(IsExecuted)(second)), 0, when + ": IsExecuted");
    problems.expectEq(LUMO_DL(GetText)(second, &text), statusCode, when + ": GetText");
    problems.expect(text.empty(), when + ": GetText empties its output");
    problems.expectEq(LUMO_DL(OrignalInlineScript)(second, &text), statusCode, when + ": OrignalInlineScript");
    problems.expectEq(LUMO_DL(GetSrc)(second, &text), statusCode, when + ": GetSrc");
    problems.expectEq(LUMO_DL(GetNodeName)(node, &text), statusCode, when + ": GetNodeName");
    problems.expectEq(LUMO_DL(GetNodeAttr)(node, "src", &text), statusCode, when + ": GetNodeAttr");
    problems.expectEq(LUMO_DL(GetNodeContent)(handed.deep, &text), statusCode, when + ": GetNodeContent");
    // These exports return a value rather than a status, so their refusals are fixed and the same
    // for both status codes.
    problems.expectEq(LUMO_DL(GetNodeAttrCount)(node), 0, when + ": GetNodeAttrCount");
    problems.expectEq(LUMO_DL(GetNodePosition)(node), -2, when + ": GetNodePosition");
    problems.expectEq(LUMO_DL(GetNodeType)(node), -1, when + ": GetNodeType");
    for (unsigned step = 0; step <= 5; ++step)
        problems.expect(!LUMO_DL(GetNextNode)(handed.deep, step), when + ": GetNextNode step " + std::to_string(step));
    // The page's script never took the root out of the document, so this also covers a node still
    // in the tree.
    problems.expect(!LUMO_DL(GetNextNode)(handed.root, 2), when + ": GetNextNode from the root");
}

// release is a plain function pointer, so the lambdas below cannot capture and get all they work
// on as arguments.
struct Release {
    const char* name;
    // Runs the page's first script on a page worker, then lets go of what it must.
    void (*release)(HostLibrary&, LumoDocument*, LumoWorker*, const HandedOut&, Problems&);
};

void runFirstScript(HostLibrary& host, LumoWorker* worker, const HandedOut& handed) {
    std::u16string text;
    LUMO_DL(GetText)(handed.scripts[0], &text);
    host.V8EmulationScript(worker, text.c_str(), 5000);
}

const Release kReleases[] = {
    {"held through the worker's clear and release",
     [](HostLibrary& host, LumoDocument* document, LumoWorker* worker, const HandedOut& handed, Problems& problems) {
         runFirstScript(host, worker, handed);
         // Neither the clear nor the worker's release ends the handles, since the host has not
         // released the document yet; they are checked after each step.
         host.V8ClearContext(worker);
         expectReadable(handed, problems);
         host.V8ReleaseWorker(worker);
         expectReadable(handed, problems);
         problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument");
         expectRefused(handed, -1, problems, "after ReleaseDocument");
     }},
    {"let go by ReleaseDocument while the worker keeps the document",
     [](HostLibrary& host, LumoDocument* document, LumoWorker* worker, const HandedOut& handed, Problems& problems) {
         runFirstScript(host, worker, handed);
         // The host's release ends its handles at once, though the worker keeps the document
         // alive: the script after it still reads the body. The second check comes when the worker
         // has been released too.
         problems.expectEq(host.ReleaseDocument(document), 0, "ReleaseDocument");
         expectRefused(handed, -1, problems, "after ReleaseDocument");
         host.V8EmulationScript(worker, u"alert(document.body.innerHTML)", 5000);
         host.V8ClearContext(worker);
         host.V8ReleaseWorker(worker);
         expectRefused(handed, -1, problems, "after V8ReleaseWorker");
         problems.expect(!host.reports().empty() && host.reports().back() == "alert|<b>gone</b>",
                         "the worker's scripts still see the document");
     }},
    {"let go by FinalizeParser",
     [](HostLibrary& host, LumoDocument*, LumoWorker* worker, const HandedOut& handed, Problems& problems) {
         runFirstScript(host, worker, handed);
         host.FinalizeParser();
         expectRefused(handed, -13, problems, "after FinalizeParser");
         // A new cycle does not revive old handles: the answer changes from -13 to -1, as the
         // library runs again but does not hold them. The test body's FinalizeParser then ends
         // this second cycle.
         host.InitializeParser();
         expectRefused(handed, -1, problems, "in the next cycle");
     }},
};

TEST(HandedOutNodes, StayValidUntilTheirDocumentIsReleased) {
    lumotest::expectEachInHostProcess(kReleases, [](const Release& release, HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        LumoDocument* document = host.page(kPage);
        LumoWorker* worker = host.worker(document, 0);
        problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
        const HandedOut handed = handOut(document);
        problems.expectEq(handed.scripts.size(), size_t(2), "script elements");
        problems.expectEq(handed.scriptNodes.size(), size_t(2), "script nodes");
        problems.expect(handed.deep != nullptr, "the walk reaches the p element");
        // The checks above note a problem and go on, so this return keeps the rows from indexing
        // past the vectors or using a null deep.
        if (handed.scripts.size() != 2 || handed.scriptNodes.size() != 2 || !handed.deep)
            return;
        release.release(host, document, worker, handed, problems);
        host.FinalizeParser();
        host.V8Dispose();
    });
}

// Pointers the library never handed out are refused, not read: one to memory of the host's own,
// and a node the library holds handed in as a script element.
TEST(HandedOutNodes, HandlesNeverHandedOutAreNotRead) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.InitializeParser();
        LumoDocument* document = host.page(u"<body><p>text</p><script>var a;</script></body>");
        // Readable memory of the host, so the -1 must come from the library not knowing the
        // address, not from a failed read.
        char hostMemory[256] = {};
        auto* foreign = reinterpret_cast<LumoScriptElement*>(hostMemory);
        std::u16string text;
        problems.expectEq(LUMO_DL(GetText)(foreign, &text), -1, "GetText of host memory");
        problems.expectEq(LUMO_DL(SetIsExecuted)(foreign, 1), -1, "SetIsExecuted of host memory");
        problems.expectEq(LUMO_DL(GetNodeName)(reinterpret_cast<LumoNode*>(hostMemory), &text), -1,
                          "GetNodeName of host memory");
        std::vector<LumoNode*> paragraphs;
        LUMO_DL(IterateTagList)(document, "p", collect<LumoNode>, &paragraphs);
        problems.expectEq(paragraphs.size(), size_t(1), "p elements");
        if (!paragraphs.empty()) {
            // The library does hold this pointer, but as a p element, so knowing the address is
            // not enough: the kind of element counts as well.
            auto* notAScript = reinterpret_cast<LumoScriptElement*>(paragraphs[0]);
            problems.expectEq(LUMO_DL(GetText)(notAScript, &text), -1, "GetText of a p element");
            problems.expectEq(LUMO_DL(SetIsExecuted)(notAScript, 1), -1, "SetIsExecuted of a p element");
        }
        host.ReleaseDocument(document);
        host.FinalizeParser();
    });
}

// Counts the calls and releases the document at the first.
struct Releasing {
    LumoDocument* document;
    int calls = 0;
};

template <typename Item>
void releaseOnCall(Item*, void* user) {
    auto* releasing = static_cast<Releasing*>(user);
    ++releasing->calls;
    LUMO_DL(ReleaseDocument)(releasing->document);
}

// A callback that releases the document ends the iteration: nothing more is handed out.
TEST(HandedOutNodes, AnIterationStopsWhenItsCallbackReleasesTheDocument) {
    lumotest::expectInHostProcess([](HostLibrary& host, Problems& problems) {
        host.InitializeParser();
        // Three scripts, so an iteration that did not stop would count 3 instead of 1. Each export
        // gets a page of its own, as the callback releases the document it runs on.
        const std::u16string page = u"<body><script>1</script><script>2</script><script>3</script></body>";
        Releasing tags{ host.page(page) };
        problems.expectEq(LUMO_DL(IterateTagList)(tags.document, "script", releaseOnCall<LumoNode>, &tags), 0,
                          "IterateTagList");
        problems.expectEq(tags.calls, 1, "tag list callbacks");
        Releasing scripts{ host.page(page) };
        problems.expectEq(LUMO_DL(IterateScriptElement)(scripts.document, releaseOnCall<LumoScriptElement>, &scripts),
                          0, "IterateScriptElement");
        problems.expectEq(scripts.calls, 1, "script element callbacks");
        host.FinalizeParser();
    });
}

}  // namespace
