#include "engine/static_tables.h"

#include "WebCore/bindings/v8/DOMData.h"
#include "dom/ProcessGlobalData.h"
#include "dom/QualifiedName.h"
#include "dom/XmlNamespaceAtom.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/StaticDestructors.h"
#include "platform/Threading.h"
#include "platform/text/EncodingRegistry.h"
#include "platform/text/TextEncoding.h"

namespace kova {

namespace {

// The one place for each table whose module has not landed yet; each gets its call here.
void initializeHtmlNames() {}               // tag and attribute names
void initializeParserStatics() {}           // parser tag sets, per-tag handlers, script languages
void initializeElementFactory() {}          // element tag sets and tag-to-constructor map
void releaseHtmlNames() {}

}  // namespace

void setUpStaticTables() {
    initializeThreading();
    InternedString::init();
    initializeHtmlNames();
    QualifiedName::init();
    XmlNamespaceAtom::init();
    initializeParserStatics();
    initializeElementFactory();
    EncodingRegistry::initialize();
    TextEncoding::initializeStatics();
    ParsedURL::initializeBlankURL();
    WebCore::initializeDOMData();
}

void tearDownStaticTables() {
    releaseHtmlNames();
    QualifiedName::teardown();
    XmlNamespaceAtom::release();
    InternedString::destroyStatics();
    EncodingRegistry::destroy();
    runStaticDestructors();
    ProcessGlobalData::destroy();
}

}  // namespace kova
