// Host callbacks that come inside a parse (the log lines of CreateDocument and IncParseDocument
// on the host's thread, slot 4 and the log lines of markup a script writes on the emulation
// thread) calling the exports that free or change what the parse uses: each call is refused with
// a line and its "not held" answer, the parse ends whole, and the library goes on serving.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

#include "emulation/support/dlopen_library.h"
#include "emulation/support/host_library.h"
#include "support/slow_machine.h"

namespace {

using lumotest::HostLibrary;
using lumotest::Problems;

// Markup with an OBJECT element, whose parse logs "[LUMO] OBJECT HTML ELEMENT" on the parsing
// thread, followed by a paragraph the parse must still reach.
const char16_t kObjectThenParagraph[] = u"<object></object><p id=after>after</p>";
// A written encoded script asks the host to decode it (slot 4), inside the parse of the writing.
const char16_t kWriteEncodedScript[] =
    u"document.write('<script language=\"JScript.Encode\">#@~^AAAA^#~@<\\/script><p id=after>after</p>')";

std::function<void()> onDecode;

void decodeScript(const char16_t*, uint32_t, std::u16string*, intptr_t) {
    if (onDecode)
        std::exchange(onDecode, nullptr)();
}

enum class Parse { createDocument, incParseDocument, writtenMarkup };

struct Scene {
    HostLibrary& host;
    LumoDocument* other;     // another document held meanwhile
    LumoDocument* document;  // the one parsed (null inside CreateDocument)
    LumoWorker* worker;      // a page worker of the document
};

struct ParseReentry {
    const char* name;
    Parse parse;
    intptr_t (*call)(Scene&);
    intptr_t refused;
};

intptr_t releaseOther(Scene& s) { return s.host.ReleaseDocument(s.other); }
intptr_t releaseParsed(Scene& s) { return s.host.ReleaseDocument(s.document); }
intptr_t finalize(Scene& s) { return s.host.FinalizeParser(); }
intptr_t appendToParsed(Scene& s) { return s.host.IncParseDocument(u"<p id=nested>", -1, s.document); }
intptr_t runScript(Scene& s) { return s.host.V8EmulationScript(s.worker, u"document.open()", 1000); }
intptr_t makeWorker(Scene& s) { return reinterpret_cast<intptr_t>(s.host.worker(s.document, 0)); }
intptr_t clearContext(Scene& s) { return s.host.V8ClearContext(s.worker); }

const ParseReentry kParseReentries[] = {
    {"ReleaseDocument inside CreateDocument", Parse::createDocument, releaseOther, -1},
    {"FinalizeParser inside CreateDocument", Parse::createDocument, finalize, 0},
    {"ReleaseDocument of the parsed document inside IncParseDocument", Parse::incParseDocument, releaseParsed, -1},
    {"ReleaseDocument of another document inside IncParseDocument", Parse::incParseDocument, releaseOther, -1},
    {"FinalizeParser inside IncParseDocument", Parse::incParseDocument, finalize, 0},
    {"IncParseDocument of the parsed document inside IncParseDocument", Parse::incParseDocument, appendToParsed, -1},
    {"V8EmulationScript inside IncParseDocument", Parse::incParseDocument, runScript, -1},
    {"V8InitWorker inside IncParseDocument", Parse::incParseDocument, makeWorker, 0},
    {"V8ClearContext inside IncParseDocument", Parse::incParseDocument, clearContext, -1},
    {"ReleaseDocument in slot 4 of written markup", Parse::writtenMarkup, releaseParsed, -1},
    {"FinalizeParser in slot 4 of written markup", Parse::writtenMarkup, finalize, 0},
    {"IncParseDocument of the written document in slot 4 of written markup", Parse::writtenMarkup, appendToParsed, -1},
};

int countWithId(LumoDocument* document, const std::u16string& id) {
    struct Count {
        std::u16string id;
        int found = 0;
    } count{id};
    LUMO_DL(IterateTagList)(
        document, "p",
        [](LumoNode* node, void* user) {
            auto* c = static_cast<Count*>(user);
            std::u16string value;
            c->found += LUMO_DL(GetNodeAttr)(node, "id", &value) == 0 && value == c->id;
        },
        &count);
    return count.found;
}

TEST(ParseReentry, ExportsThatWouldPullTheParseAwayAreRefused) {
    lumotest::expectEachInHostProcess(kParseReentries, [](const ParseReentry& c, HostLibrary& host, Problems& problems) {
        alarm(lumotest::kHangSeconds);  // a deadlock ends the process
        host.V8Initialize();
        host.InitializeParser();
        host.RegisterEvent(LUMO_EVENT_DECODE_SCRIPT, reinterpret_cast<LumoEventCallback>(decodeScript), 0);
        Scene scene{host, host.page(u"<body><p id=a>other</p></body>"), nullptr, nullptr};
        if (c.parse != Parse::createDocument) {
            scene.document = host.page(u"<body><p id=a>first</p>");
            scene.worker = host.worker(scene.document, 0);
            problems.expectEq(host.V8CreateContext(scene.worker), 0, "V8CreateContext");
        }
        intptr_t answer = 7;
        std::function<void()> action = [&] { answer = c.call(scene); };
        switch (c.parse) {
        case Parse::createDocument:
            host.callOnLog("[LUMO] OBJECT HTML ELEMENT", action);
            scene.document = host.page(kObjectThenParagraph);
            break;
        case Parse::incParseDocument:
            host.callOnLog("[LUMO] OBJECT HTML ELEMENT", action);
            problems.expectEq(host.IncParseDocument(kObjectThenParagraph, -1, scene.document), 0, "IncParseDocument");
            break;
        case Parse::writtenMarkup:
            onDecode = action;
            host.V8EmulationScript(scene.worker, kWriteEncodedScript, 5000);
            break;
        }
        host.callOnLog("", nullptr);
        problems.expectEq(answer, c.refused, "the refused call's answer");
        problems.expect(host.hasLog("fail: called from a callback"), "the refusal line");
        problems.expect(host.GetRootNode(scene.other) != nullptr, "the other document is still held");
        problems.expectEq(countWithId(scene.document, u"after"), 1, "the parse reached the paragraph after");
        problems.expectEq(countWithId(scene.document, u"nested"), 0, "nothing was parsed inside the parse");
        if (scene.worker) {
            host.V8EmulationScript(scene.worker, u"alert(document.getElementById('after').textContent)", 5000);
            const std::vector<std::string> reports = host.reports();
            problems.expect(!reports.empty() && reports.back() == "alert|after", "the worker still runs on the document");
        }
        problems.expectEq(host.ReleaseDocument(scene.document), 0, "ReleaseDocument afterwards");
        problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    });
}

}  // namespace
