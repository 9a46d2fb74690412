/*
 * Builds one heap-allocated qualified name per table row and hands out references to them, so
 * callers can test names by identity. init() must run before any accessor, since each one
 * dereferences its slot unchecked. teardown() ends the life of every reference handed out, after
 * which init() can build the names again.
 */
#include "dom/standins/HTMLNames.h"

namespace {

// Indexes both nameEntries and names, so its order must match the table's rows. StyleTag is the
// element and Style the attribute, as both are spelled "style".
enum NameIndex {
    Body, Br, Frameset, Head, IFrame, Listing, PlainText, Pre, Script, StyleTag, TextArea, Title, Xmp,
    Class, Id, Style, NameCount
};

struct NameEntry {
    const char* localName;
    bool isTag;
};

const NameEntry nameEntries[NameCount] = {
    { "body", true }, { "br", true }, { "frameset", true }, { "head", true }, { "iframe", true },
    { "listing", true }, { "plaintext", true }, { "pre", true }, { "script", true }, { "style", true },
    { "textarea", true }, { "title", true }, { "xmp", true },
    { "class", false }, { "id", false }, { "style", false },
};

QualifiedName* names[NameCount];

}  // namespace

void HTMLNames::init()
{
    // The first slot stands for the whole table: once it is filled, a repeated call keeps the
    // names and the references to them.
    if (names[0])
        return;
    for (int i = 0; i < NameCount; ++i) {
        const InternedString& ns = nameEntries[i].isTag ? xhtmlNamespaceInterned : nullInterned;
        names[i] = new QualifiedName(nullInterned, InternedString(nameEntries[i].localName), ns);
        names[i]->setPermanent(true);
    }
}

void HTMLNames::teardown()
{
    for (int i = 0; i < NameCount; ++i) {
        // Empty slots are skipped, so a teardown before init() or a second one does nothing.
        if (!names[i])
            continue;
        names[i]->setPermanent(false);
        delete names[i];
        names[i] = nullptr;
    }
}

const QualifiedName& HTMLNames::bodyTag() { return *names[Body]; }
const QualifiedName& HTMLNames::brTag() { return *names[Br]; }
const QualifiedName& HTMLNames::framesetTag() { return *names[Frameset]; }
const QualifiedName& HTMLNames::headTag() { return *names[Head]; }
const QualifiedName& HTMLNames::iframeTag() { return *names[IFrame]; }
const QualifiedName& HTMLNames::listingTag() { return *names[Listing]; }
const QualifiedName& HTMLNames::plaintextTag() { return *names[PlainText]; }
const QualifiedName& HTMLNames::preTag() { return *names[Pre]; }
const QualifiedName& HTMLNames::scriptTag() { return *names[Script]; }
const QualifiedName& HTMLNames::styleTag() { return *names[StyleTag]; }
const QualifiedName& HTMLNames::textareaTag() { return *names[TextArea]; }
const QualifiedName& HTMLNames::titleTag() { return *names[Title]; }
const QualifiedName& HTMLNames::xmpTag() { return *names[Xmp]; }
const QualifiedName& HTMLNames::classAttr() { return *names[Class]; }
const QualifiedName& HTMLNames::idAttr() { return *names[Id]; }
const QualifiedName& HTMLNames::styleAttr() { return *names[Style]; }
