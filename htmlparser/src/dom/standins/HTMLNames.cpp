#include "dom/standins/HTMLNames.h"

namespace {

#define HTML_STANDIN_TAG_INDEX(name) name##TagIndex,
#define HTML_STANDIN_ATTR_INDEX(name) name##AttrIndex,
enum NameIndex { HTML_STANDIN_TAGS(HTML_STANDIN_TAG_INDEX) HTML_STANDIN_ATTRS(HTML_STANDIN_ATTR_INDEX) NameCount };

#define HTML_STANDIN_TAG_ENTRY(name) { #name, true },
#define HTML_STANDIN_ATTR_ENTRY(name) { #name, false },
struct NameEntry {
    const char* localName;
    bool isTag;
};
const NameEntry nameEntries[NameCount] = { HTML_STANDIN_TAGS(HTML_STANDIN_TAG_ENTRY)
                                               HTML_STANDIN_ATTRS(HTML_STANDIN_ATTR_ENTRY) };

QualifiedName* names[NameCount];

}  // namespace

void HTMLNames::init()
{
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
        if (!names[i])
            continue;
        names[i]->setPermanent(false);
        delete names[i];
        names[i] = nullptr;
    }
}

#define HTML_STANDIN_TAG_ACCESSOR(name) \
    const QualifiedName& HTMLNames::name##Tag() { return *names[name##TagIndex]; }
#define HTML_STANDIN_ATTR_ACCESSOR(name) \
    const QualifiedName& HTMLNames::name##Attr() { return *names[name##AttrIndex]; }
HTML_STANDIN_TAGS(HTML_STANDIN_TAG_ACCESSOR)
HTML_STANDIN_ATTRS(HTML_STANDIN_ATTR_ACCESSOR)
