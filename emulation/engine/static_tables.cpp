#include "engine/static_tables.h"

namespace kova {

namespace {

// Each call below is the one place where its table is made or freed. Until the module that owns
// a table lands, its call has nothing to do.
void initializeThreadingGlue() {}           // main thread and static-object lock
void initializeInternedStrings() {}         // interned-string table and static strings
void initializeHtmlNames() {}               // tag and attribute names
void initializeQualifiedNameStatics() {}    // any-name and the XML-namespace atom
void initializeNodeAndDocumentStatics() {}  // node rare-data map, document statics
void initializeParserStatics() {}           // parser tag sets, per-tag handlers, script languages
void initializeElementFactory() {}          // element tag sets and tag-to-constructor map
void initializeTextEncodings() {}           // encoding registry and singletons
void initializeBlankURL() {}                // "about:blank"
void initializeDOMData() {}                 // all DOM data stores, main-thread and own DOM data

void releaseHtmlNames() {}
void releaseInternedStrings() {}
void releaseNodeAndDocumentStatics() {}
void releaseTextEncodings() {}
void runStaticDestructors() {}              // newest first, then the registry
void releaseQualifiedNames() {}

}  // namespace

void setUpStaticTables() {
    initializeThreadingGlue();
    initializeInternedStrings();
    initializeHtmlNames();
    initializeQualifiedNameStatics();
    initializeNodeAndDocumentStatics();
    initializeParserStatics();
    initializeElementFactory();
    initializeTextEncodings();
    initializeBlankURL();
    initializeDOMData();
}

void tearDownStaticTables() {
    releaseHtmlNames();
    releaseInternedStrings();
    releaseNodeAndDocumentStatics();
    releaseTextEncodings();
    runStaticDestructors();
    releaseQualifiedNames();
}

}  // namespace kova
