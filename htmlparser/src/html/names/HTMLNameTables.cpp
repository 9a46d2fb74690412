#include "html/HTMLNames.h"

namespace {

bool tablesStanding = false;
// Local-name bodies that were static before the tables marked them (the interned-string
// constants "*", "keygen", "xml"); their marks belong to the interned-string statics.
bool tagNameWasStatic[HTMLNames::tagCount];
bool attrNameWasStatic[HTMLNames::attrCount];

const QualifiedName* makeName(const char* localName, const InternedString& namespaceURI)
{
    return new QualifiedName(nullInterned, InternedString(localName), namespaceURI);
}

void markStanding(const QualifiedName* name, bool& wasStatic)
{
    StringData* body = name->localName().impl();
    wasStatic = body->isStatic();
    name->record()->permanent = true;
    body->setStatic(true);
}

void clearStanding(const QualifiedName* name, bool wasStatic)
{
    name->record()->permanent = false;
    if (!wasStatic)
        name->localName().impl()->setStatic(false);
}

}  // namespace

namespace HTMLNameTables {

void init()
{
    using namespace HTMLNames;
    if (tablesStanding)
        return;
    tablesStanding = true;
    InternedString::init();
    // Every name is made before any body is marked static, so each name holds a counted
    // reference on its local name even when a tag and an attribute share it; the release in
    // teardown then balances exactly.
    tagNames[starTagIndex] = new QualifiedName(nullInterned, starInterned, xhtmlNamespaceInterned);
    for (unsigned i = starTagIndex + 1; i < tagCount; ++i)
        tagNames[i] = makeName(tagLocalNames[i], xhtmlNamespaceInterned);
    for (unsigned i = 0; i < attrCount; ++i)
        attrNames[i] = makeName(attrLocalNames[i], nullInterned);
    for (unsigned i = 0; i < tagCount; ++i)
        markStanding(tagNames[i], tagNameWasStatic[i]);
    for (unsigned i = 0; i < attrCount; ++i)
        markStanding(attrNames[i], attrNameWasStatic[i]);
}

void teardown()
{
    using namespace HTMLNames;
    if (!tablesStanding)
        return;
    for (unsigned i = 0; i < tagCount; ++i)
        clearStanding(tagNames[i], tagNameWasStatic[i]);
    for (unsigned i = 0; i < attrCount; ++i)
        clearStanding(attrNames[i], attrNameWasStatic[i]);
    for (unsigned i = 0; i < tagCount; ++i) {
        delete tagNames[i];
        tagNames[i] = nullptr;
    }
    for (unsigned i = 0; i < attrCount; ++i) {
        delete attrNames[i];
        attrNames[i] = nullptr;
    }
    tablesStanding = false;
}

const QualifiedName* const* getHTMLTags(uint64_t& count)
{
    count = HTMLNames::knownTagCount;
    return &HTMLNames::tagNames[HTMLNames::firstKnownTagIndex];
}

}  // namespace HTMLNameTables
