// Every export that writes into a caller's string or list, given a null one: the null argument's
// -1, before anything is read or written, for a handle the library holds and for one it never
// handed out; IterateTagList the same for a null tag name. The library goes on serving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

// A page whose every fact export has something to write: a body onload, an onbeforeeditfocus
// handler, a clicked anchor, a submitted form, OBJECT data.
const char16_t kPage[] =
    u"<html><body onload='loaded()' onbeforeeditfocus='edit()'><p id=p title=t>text</p>"
    u"<a href='x'>a</a><form action='f'></form>"
    u"<object data='data:text/html;base64,PGI+eDwvYj4='></object>"
    u"<script src='s.js'>var inline = 1;</script></body></html>";

// What the host was handed, and pointers into memory of its own that the library never handed out.
struct Handles {
    // The document comes from loading the page; node and script are filled in by the iteration
    // callbacks and stay null if the page yields no such element.
    LumoDocument* document = nullptr;
    LumoNode* node = nullptr;  // the p element
    LumoScriptElement* script = nullptr;
    // Memory of the test's own, so its address is non-null and can't equal a handle of the
    // library. It must outlive the calls, which holds because the struct lives through the whole
    // row.
    char foreign[64] = {};
    LumoDocument* foreignDocument() { return reinterpret_cast<LumoDocument*>(foreign); }
    LumoNode* foreignNode() { return reinterpret_cast<LumoNode*>(foreign); }
    LumoScriptElement* foreignScript() { return reinterpret_cast<LumoScriptElement*>(foreign); }
};

// The user pointer leads to an Item pointer that starts as null. The first item is stored there
// and later ones are ignored, so the result is the first element visited.
template <typename Item>
void keepFirst(Item* item, void* user) {
    Item** kept = static_cast<Item**>(user);
    if (!*kept)
        *kept = item;
}

// IterateTagList also refuses a null callback with -1, so a real one is passed to leave the tag
// name as the only null argument at fault.
void ignoreNode(LumoNode*, void*) {}

using u16 = std::u16string;
using Indexes = std::vector<int32_t>;
using Contents = std::vector<std::string>;

struct NullOutput {
    const char* name;
    // A plain function pointer, so the lambdas can't capture: all they need has to come in through
    // Handles. The flag chooses between the library's own handle and the foreign one.
    int (*call)(Handles&, bool held);
};

// With a held handle the other arguments are valid, so only the null output or tag name can cause
// the -1. V8ObjectToString ignores both parameters and makes the same call each time.
const NullOutput kNullOutputs[] = {
    {"GetNodeName", [](Handles& h, bool held) { return LUMO_DL(GetNodeName)(held ? h.node : h.foreignNode(), nullptr); }},
    {"GetNodeAttr",
     [](Handles& h, bool held) { return LUMO_DL(GetNodeAttr)(held ? h.node : h.foreignNode(), "title", nullptr); }},
    {"GetNodeContent",
     [](Handles& h, bool held) { return LUMO_DL(GetNodeContent)(held ? h.node : h.foreignNode(), nullptr); }},
    {"GetText", [](Handles& h, bool held) { return LUMO_DL(GetText)(held ? h.script : h.foreignScript(), nullptr); }},
    {"OrignalInlineScript",
     [](Handles& h, bool held) { return LUMO_DL(OrignalInlineScript)(held ? h.script : h.foreignScript(), nullptr); }},
    {"GetSrc", [](Handles& h, bool held) { return LUMO_DL(GetSrc)(held ? h.script : h.foreignScript(), nullptr); }},
    {"GetOnloadScript",
     [](Handles& h, bool held) { return LUMO_DL(GetOnloadScript)(held ? h.document : h.foreignDocument(), nullptr); }},
    {"GetOnBeforeEditFocusScript",
     [](Handles& h, bool held) {
         return LUMO_DL(GetOnBeforeEditFocusScript)(held ? h.document : h.foreignDocument(), nullptr);
     }},
    {"GetLocationStdWStringURL",
     [](Handles& h, bool held) {
         return LUMO_DL(GetLocationStdWStringURL)(held ? h.document : h.foreignDocument(), nullptr);
     }},
    {"GetClickATagElementsIndex",
     [](Handles& h, bool held) {
         return LUMO_DL(GetClickATagElementsIndex)(held ? h.document : h.foreignDocument(), nullptr);
     }},
    {"GetSubmitFormTagElementsIndex",
     [](Handles& h, bool held) {
         return LUMO_DL(GetSubmitFormTagElementsIndex)(held ? h.document : h.foreignDocument(), nullptr);
     }},
    {"ExtractBase64Contents",
     [](Handles& h, bool held) {
         return LUMO_DL(ExtractBase64Contents)(held ? h.document : h.foreignDocument(), nullptr);
     }},
    {"V8ObjectToString", [](Handles&, bool) { return LUMO_DL(V8ObjectToString)(nullptr, nullptr); }},
    {"IterateTagList (null tag name)",
     [](Handles& h, bool held) {
         return LUMO_DL(IterateTagList)(held ? h.document : h.foreignDocument(), nullptr, ignoreNode, nullptr);
     }},
};

// With a real output each export has something to give on this page: the library still serves.
void expectServing(Handles& h, Problems& problems) {
    u16 text;
    Indexes indexes;
    Contents contents;
    problems.expectEq(LUMO_DL(GetNodeAttr)(h.node, "title", &text), 0, "GetNodeAttr afterwards");
    problems.expectEq(LUMO_DL(GetText)(h.script, &text), 0, "GetText afterwards");
    problems.expectEq(LUMO_DL(GetOnloadScript)(h.document, &text), 0, "GetOnloadScript afterwards");
    // The same string took the results of the earlier calls, so an exact match shows that the
    // export replaces the content and doesn't append to it. The leading newline is part of the
    // export's answer.
    problems.expect(text == u"\nloaded()", "the onload code afterwards");
    problems.expectEq(LUMO_DL(GetOnBeforeEditFocusScript)(h.document, &text), 0, "GetOnBeforeEditFocusScript afterwards");
    problems.expectEq(LUMO_DL(GetClickATagElementsIndex)(h.document, &indexes), 0, "GetClickATagElementsIndex afterwards");
    problems.expectEq(LUMO_DL(GetSubmitFormTagElementsIndex)(h.document, &indexes), 0,
                      "GetSubmitFormTagElementsIndex afterwards");
    // Both exports wrote to one vector: the click added 0 for the first anchor and the submit
    // added 0 for the first form. List exports therefore append, unlike the string ones.
    problems.expect(indexes == Indexes({0, 0}), "the clicked and submitted indexes afterwards");
    problems.expectEq(LUMO_DL(ExtractBase64Contents)(h.document, &contents), 0, "ExtractBase64Contents afterwards");
    problems.expect(contents == Contents({"<b>x</b>"}), "the OBJECT data afterwards");
}

TEST(NullOutputs, AreRefusedAsNullArgumentsBeforeAnythingIsRead) {
    lumotest::expectEachInHostProcess(kNullOutputs, [](const NullOutput& c, HostLibrary& host, Problems& problems) {
        host.V8Initialize();
        host.InitializeParser();
        Handles h;
        h.document = host.page(kPage);
        LumoWorker* worker = host.worker(h.document, 0);
        problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext");
        // The index exports report what scripts have clicked and submitted, so this must run
        // before expectServing asks for them. Element 0 of each collection gives the expected
        // indexes 0 and 0.
        host.V8EmulationScript(worker, u"document.links[0].click(); document.forms[0].submit();", 5000);
        LUMO_DL(IterateTagList)(h.document, "p", keepFirst<LumoNode>, &h.node);
        LUMO_DL(IterateScriptElement)(h.document, keepFirst<LumoScriptElement>, &h.script);
        problems.expect(h.node && h.script, "the p element and the script element are handed out");
        // Without both elements the held case would pass a null handle, and its -1 would prove
        // nothing about the null output.
        if (!h.node || !h.script)
            return;
        problems.expectEq(c.call(h, true), -1, std::string(c.name) + " with a held handle");
        problems.expectEq(c.call(h, false), -1, std::string(c.name) + " with a handle never handed out");
        // Runs after both refusals, so it would show any damage they did to the document or its
        // elements.
        expectServing(h, problems);
        host.FinalizeParser();
        // The handles are stale now, yet the answer is still -1 and not the -13 that GetNodeName
        // and others give when not initialised: the null output is checked before the library's
        // state.
        problems.expectEq(c.call(h, true), -1, std::string(c.name) + " after FinalizeParser");
    });
}

}  // namespace
