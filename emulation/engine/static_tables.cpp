/*
 * Brings the process-wide tables of the document side up in one fixed sequence and takes them down
 * in another. Set-up begins with the record from processGlobalData and goes no further without it;
 * teardown destroys that record as its last step, so the calls in between run while it exists. A
 * new table needs a place in both sequences that respects what it is built from.
 */
#include "engine/static_tables.h"

#include "css/CSSStatics.h"
#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/V8LazyEventListener.h"
#include "dom/AttributeListenerMaker.h"
#include "WebCore/bindings/v8/PageScriptRunner.h"
#include "dom/ProcessGlobalData.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/ElementFactory.h"
#include "html/HTMLNames.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/ScriptLanguages.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/StaticDestructors.h"
#include "platform/Threading.h"
#include "platform/text/EncodingRegistry.h"
#include "platform/text/TextEncoding.h"

namespace kova {

bool setUpStaticTables() {
    // On false none of the steps below has run.
    if (!processGlobalData())
        return false;
    initializeThreading();
    // Comes before the name tables, since a QualifiedName is built from interned strings.
    InternedString::init();
    HTMLNameTables::init();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    HTMLParser::initializeStatics();
    ElementFactory::init();
    initializeSupportedJavaScriptLanguages();
    EncodingRegistry::initialize();
    TextEncoding::initializeStatics();
    ParsedURL::initializeBlankURL();
    WebCore::initializeDOMData();
    AttributeListenerMaker::install(&WebCore::createAttributeEventListener);
    initializeCSSStatics();
    WebCore::PageScriptRunner::installForPages();
    return true;
}

void tearDownStaticTables() {
    // The page script hook was installed last and goes first, before the tables are taken apart.
    WebCore::PageScriptRunner::uninstall();
    // First, while the HTML names stand: a CSS name that shares a static body with one of them
    // holds no count on it, and the names' teardown frees such bodies.
    releaseCSSStatics();
    HTMLNameTables::teardown();
    QualifiedName::teardown();
    XmlNamespaceAtom::release();
    InternedString::destroyStatics();
    EncodingRegistry::destroy();
    runStaticDestructors();
    // Last, because the tables live in this record.
    ProcessGlobalData::destroy();
}

}  // namespace kova
