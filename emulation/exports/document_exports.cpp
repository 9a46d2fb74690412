// Document and DOM-walking exports. Until the DOM is linked in no document is ever registered, so
// every handle a host passes is one the library does not hold.
#include "engine/library_state.h"
#include "events/host_events.h"
#include "lumo64.h"
#include "thread/emulate_thread.h"

using namespace kova;

namespace {

constexpr const char* kLogFile = "VXJSEngineInterface";

bool initialised() { return library().initialised; }

bool registered(LumoDocument* document) {
    return initialised() && document && library().documents->count(document);
}

int emptiedNotHeld(std::u16string* out) {
    if (out)
        out->clear();
    return -1;
}

}  // namespace

extern "C" LUMO_EXPORT LumoDocument* CreateDocument(const char16_t* html, int length, const char* url) {
    KOVA_LOG(0, kLogFile) << "[LUMO][ExportAPI] CreateDocument";
    // Parsing into a registered document comes with the HTML parser.
    return nullptr;
}

extern "C" LUMO_EXPORT int IncParseDocument(const char16_t* html, int length, LumoDocument* document) {
    KOVA_LOG(0, kLogFile) << "[LUMO][ExportAPI] IncParseDocument";
    if (!initialised())
        return -13;
    return registered(document) ? 0 : -1;
}

extern "C" LUMO_EXPORT int AppendDocument(void) { return initialised() ? 0 : -13; }

extern "C" LUMO_EXPORT int ReleaseDocument(LumoDocument* document) {
    if (!initialised())
        return -13;
    if (!registered(document))
        return -1;
    if (refusedOnEmulationThread("ReleaseDocument"))
        return -1;
    // Held from the post to the reply, so that no worker export takes this reply or gives its own.
    std::lock_guard<std::mutex> lock(library().exportMutex);
    library().thread->triggerReleaseDocument(document);
    return 0;
}

extern "C" LUMO_EXPORT int SetReferrer(LumoDocument* document, const char* referrer) {
    if (!initialised())
        return -13;
    return referrer && registered(document) ? 0 : -1;
}

extern "C" LUMO_EXPORT LumoNode* GetRootNode(LumoDocument* document) {
    return registered(document) ? reinterpret_cast<LumoNode*>(document) : nullptr;
}

extern "C" LUMO_EXPORT LumoNode* GetNextNode(LumoNode*, unsigned) { return nullptr; }

extern "C" LUMO_EXPORT int IterateTagList(LumoDocument* document, const char*, LumoNodeCallback callback, void*) {
    if (!initialised() || !document)
        return -1;
    return callback ? -1 : -7;
}

extern "C" LUMO_EXPORT int GetNodeName(LumoNode*, std::u16string*) { return initialised() ? -1 : -13; }
extern "C" LUMO_EXPORT int GetNodeAttr(LumoNode*, const char*, std::u16string*) { return initialised() ? -1 : -13; }
extern "C" LUMO_EXPORT int GetNodeAttrCount(LumoNode*) { return 0; }
extern "C" LUMO_EXPORT int GetNodeContent(LumoNode*, std::u16string*) { return initialised() ? -1 : -13; }
extern "C" LUMO_EXPORT int GetNodePosition(LumoNode*) { return -2; }
extern "C" LUMO_EXPORT int GetNodeType(LumoNode*) { return -1; }

extern "C" LUMO_EXPORT int IterateScriptElement(LumoDocument* document, LumoScriptElementCallback callback, void*) {
    if (!registered(document))
        return -1;
    return callback ? -1 : -7;
}

extern "C" LUMO_EXPORT int GetText(LumoScriptElement*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int OrignalInlineScript(LumoScriptElement*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int GetSrc(LumoScriptElement*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int SetIsExecuted(LumoScriptElement*, int) { return -1; }
extern "C" LUMO_EXPORT unsigned char IsExecuted(LumoScriptElement*) { return 0; }
extern "C" LUMO_EXPORT int GetOnloadScript(LumoDocument*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int GetOnBeforeEditFocusScript(LumoDocument*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int GetLocationStdWStringURL(LumoDocument*, std::u16string* out) { return emptiedNotHeld(out); }
extern "C" LUMO_EXPORT int GetClickATagElementsIndex(LumoDocument*, std::vector<int32_t>*) { return -1; }
extern "C" LUMO_EXPORT int GetSubmitFormTagElementsIndex(LumoDocument*, std::vector<int32_t>*) { return -1; }
extern "C" LUMO_EXPORT int ExtractBase64Contents(LumoDocument*, std::vector<std::string>*) { return -1; }
