/*
 * Turns text into the one shared body the interned table holds for it, and makes and releases the
 * constants built that way. The add overloads settle null and empty input themselves and pass the
 * rest to the table in the process-global record. The constants are null until init has run and
 * again after destroyStatics.
 */
#include "platform/InternedString.h"

#include <cstring>

#include "dom/ProcessGlobalData.h"

InternedString nullInterned;
InternedString emptyInterned;
InternedString textInterned;
InternedString commentInterned;
InternedString starInterned;
InternedString keygenInterned;
InternedString xhtmlNamespaceInterned;
InternedString htmlNamespaceInterned;
InternedString xmlnsNamespaceInterned;
InternedString xmlnsInterned;
InternedString xmlInterned;
InternedString positionInterned;

namespace {
bool staticsInitialized = false;

struct Constant {
    InternedString* global;
    const char* text;
};
// In the order they are made.
const Constant constants[] = {
    {&emptyInterned, ""},
    {&textInterned, "#text"},
    {&commentInterned, "#comment"},
    {&starInterned, "*"},
    {&keygenInterned, "keygen"},
    {&xhtmlNamespaceInterned, "http://www.w3.org/1999/xhtml"},
    {&htmlNamespaceInterned, "http://www.w3.org/1999/xhtml"},
    {&xmlnsNamespaceInterned, "http://www.w3.org/2000/xmlns/"},
    {&xmlnsInterned, "xmlns"},
    {&xmlInterned, "xml"},
    {&positionInterned, "#position"},
};

StringData* withReference(StringData* body) {
    body->ref();
    return body;
}

InternedStringTable& table() {
    return processGlobalData()->internedStrings;
}
}  // namespace

StringData* InternedString::add(StringData* body) {
    if (!body)
        return nullptr;
    // Such a body is itself the entry for its characters, so a new reference is enough and no
    // probe is needed.
    if (body->inInternedTable())
        return withReference(body);
    // Empty input gets the one shared empty body and does not reach the table, so comparing bodies
    // works for empty strings too.
    if (!body->length())
        return withReference(StringData::empty());
    return table().add(body);
}

StringData* InternedString::add(const char* bytes) {
    if (!bytes)
        return nullptr;
    if (!*bytes)
        return withReference(StringData::empty());
    return table().add(bytes, static_cast<unsigned>(std::strlen(bytes)));
}

StringData* InternedString::add(const Utf16Unit* characters) {
    if (!characters)
        return nullptr;
    unsigned length = 0;
    while (characters[length])
        ++length;
    return add(characters, length);
}

StringData* InternedString::add(const Utf16Unit* characters, unsigned length) {
    if (!characters)
        return nullptr;
    if (!length)
        return withReference(StringData::empty());
    return table().add(characters, length);
}

void InternedString::remove(StringData* body) {
    // A body can be destroyed after the record is gone; there is then no table to take it out of.
    if (ProcessGlobalData* record = ProcessGlobalData::existing())
        record->internedStrings.remove(body);
}

void InternedString::init() {
    if (staticsInitialized)
        return;
    for (const Constant& constant : constants)
        *constant.global = InternedString(constant.text);
    // A second pass, because two constants share the XHTML namespace body: both references are
    // taken while it is still counted, to match the two releases in destroyStatics.
    for (const Constant& constant : constants)
        constant.global->impl()->setStatic(true);
    staticsInitialized = true;
}

void InternedString::destroyStatics() {
    if (!staticsInitialized)
        return;
    // Counting has to be back on for all the constants before the loop below drops the first
    // reference.
    for (const Constant& constant : constants)
        constant.global->impl()->setStatic(false);
    for (const Constant& constant : constants)
        *constant.global = InternedString();
    staticsInitialized = false;
}

bool operator==(const InternedString& a, const char* bytes) {
    StringData* body = a.impl();
    // A body without characters does not equal "", as only the pointer is tested here.
    if (!body || !body->characters())
        return !bytes;
    return equal(body, bytes);
}
