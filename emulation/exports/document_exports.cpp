// Document exports: a page parsed into a registered document, more text appended, the referrer,
// and the release on the emulation thread.
#include "dom/Document.h"
#include "engine/export_guard.h"
#include "engine/library_state.h"
#include "events/host_events.h"
#include "html/HTMLDocument.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"
#include "lumo64.h"
#include "thread/emulate_thread.h"

using namespace kova;

namespace {

constexpr const char* kLogFile = "VXJSEngineInterface";

// Tested before a body touches library().documents or library().thread.
bool initialised() { return library().initialised; }

// The text's length, up to its NUL when negative; -1 for a null text with a non-zero length.
int textLength(const char16_t* html, int length) {
    // A null text of length 0 counts as an empty page, not as an error.
    if (!html)
        return length ? -1 : 0;
    if (length >= 0)
        return length;
    return static_cast<int>(std::char_traits<char16_t>::length(html));
}

// Writing and counting are kept together so that the tokenizer's counter moves by the length of
// each text, decoded markup included.
void writeAppended(Tokenizer* tokenizer, const String& text) {
    tokenizer->write(SegmentedInput(text), true);
    tokenizer->addToCounter(static_cast<int>(text.length()));
}

// The decoded OBJECT markup of the page, written after its text; what that writing adds is dropped.
void writeDecodedObjectData(Tokenizer* tokenizer) {
    // The casts below are unchecked, so this test must come before them.
    if (!tokenizer->isHTMLTokenizer())
        return;
    auto* parser = static_cast<HTMLParser*>(static_cast<HTMLTokenizer*>(tokenizer)->treeBuilder());
    std::vector<String>& entries = parser->decodedObjectData();
    // Fixed before the loop, since a write can add entries. If there are three and writing the
    // second adds a fourth, the loop stops after the third and clear drops all four.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: an entry added during the write can make the vector move its
        // storage.
        const String entry = entries[i];
        HostEvents::log(0,
                        u"[lumo] additional script from html object base64, script=[" +
                            std::u16string(entry.characters(), entry.length()) + u"]",
                        kLogFile, __LINE__);
        writeAppended(tokenizer, entry);
    }
    entries.clear();
}

}  // namespace

extern "C" LUMO_EXPORT LumoDocument* CreateDocument(const char16_t* html, int length, const char* url) {
    return guardedExport<LumoDocument*>(Export::CreateDocument, [&]() -> LumoDocument* {
        KOVA_LOG(0, kLogFile) << "[LUMO][ExportAPI] CreateDocument";
        if (!initialised())
            return nullptr;
        // From here on length is the real count of units, no longer the caller's request to
        // measure the text.
        length = textLength(html, length);
        if (length < 0)
            return nullptr;
        CountedPtr<HTMLDocument> document = HTMLDocument::create();
        document->open();
        Tokenizer* tokenizer = document->tokenizer();
        // The text is parsed before the document is registered, so the caller has no handle yet
        // while callbacks of this parse run.
        writeAppended(tokenizer, String(html, static_cast<unsigned>(length)));
        writeDecodedObjectData(tokenizer);
        // Set after the parse: scripts that run while the text is written do not see this URL yet.
        if (url)
            document->setURL(ParsedURL(String(url)));
        return library().documents->add(document.get());
    });
}

extern "C" LUMO_EXPORT int IncParseDocument(const char16_t* html, int length, LumoDocument* handle) {
    return guardedExport<int>(Export::IncParseDocument, [&] {
        KOVA_LOG(0, kLogFile) << "[LUMO][ExportAPI] IncParseDocument";
        if (!initialised())
            return -13;
        Document* document = registeredDocument(handle);
        length = textLength(html, length);
        // All three conditions answer -1. The document is tested before its tokenizer is asked
        // for.
        if (!document || length < 0 || !document->tokenizer())
            return -1;
        // From a callback of this document's own parse (of its text, or of markup a script writes)
        // the text would be parsed inside the parse.
        Tokenizer* writing = document->writeTokenizer();
        if (document->tokenizer()->processingData() || (writing && writing->processingData())) {
            // The answer is -1 here as for a bad argument; the log line is what tells the two
            // apart.
            KOVA_LOG(4, kLogFile)
                << "IncParseDocument fail: called from a callback inside the parse of the same document";
            return -1;
        }
        // Just the new text is written; the step for decoded OBJECT markup belongs to
        // CreateDocument.
        writeAppended(document->tokenizer(), String(html, static_cast<unsigned>(length)));
        return 0;
    });
}

extern "C" LUMO_EXPORT int AppendDocument(void) {
    // Does no work on a document: it answers whether the library is initialised.
    return guardedExport<int>(Export::AppendDocument, [] { return initialised() ? 0 : -13; });
}

extern "C" LUMO_EXPORT int ReleaseDocument(LumoDocument* handle) {
    return guardedExport<int>(Export::ReleaseDocument, [handle] {
        if (!initialised())
            return -13;
        Document* document = registeredDocument(handle);
        if (!document)
            return -1;
        // Closed on the calling thread, before the emulation thread is asked for the release. The
        // document pointer must not be used after the trigger, as the release may already have
        // taken place.
        document->close();
        // The handle is passed on, not the Document pointer found above.
        library().thread->triggerReleaseDocument(handle);
        return 0;
    });
}

extern "C" LUMO_EXPORT int SetReferrer(LumoDocument* handle, const char* referrer) {
    return guardedExport<int>(Export::SetReferrer, [&] {
        if (!initialised())
            return -13;
        Document* document = registeredDocument(handle);
        // A null referrer is refused; an empty one is accepted and set.
        if (!referrer || !document)
            return -1;
        document->setReferrer(String(referrer));
        return 0;
    });
}
