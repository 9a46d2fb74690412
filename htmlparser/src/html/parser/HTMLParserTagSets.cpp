// The tag sets of the tree builder: each a list of local names, entered into one map of flags.
#include <iterator>

#include "html/HTMLTagTable.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLParserNodes.h"
#include "os/fatal_error.h"
#include "platform/StaticObject.h"

namespace {

// Each value is its own bit, so one map entry can hold several sets. "table" is in the barrier and
// scoping lists and ends up as 2 | 16 = 18.
enum TagFlag : unsigned {
    Formatting = 1,
    RepairBarrier = 2,
    Heading = 4,
    Inline = 8,
    Scoping = 16,
};

// These 18 names all appear in inlineTags as well, so each of them ends up with the flags 1 | 8 =
// 9.
const char* const formattingTags[] = {
    "a", "font", "tt", "u", "b", "i", "s", "strike", "big", "small", "em", "strong", "dfn", "code", "samp", "kbd",
    "var", "nobr",
};
const char* const repairBarrierTags[] = {
    "body", "table", "thead", "tbody", "tfoot", "tr", "th", "td", "caption", "colgroup", "col", "option", "optgroup",
    "select", "object", "datagrid",
};
const char* const headingTags[] = { "h1", "h2", "h3", "h4", "h5", "h6" };
// "noscript" is inline too, except while parsing a fragment.
const char* const inlineTags[] = {
    "a", "font", "tt", "u", "b", "i", "s", "strike", "big", "small", "em", "strong", "dfn", "code", "samp", "kbd",
    "var", "cite", "abbr", "acronym", "sub", "sup", "span", "nobr", "noframes", "nolayer", "noembed",
};
const char* const scopingTags[] = { "applet", "caption", "td", "th", "button", "marquee", "object", "table", "html" };

// The counts pin the lists: adding or removing a name fails to compile until its number here is
// changed too.
static_assert(std::size(formattingTags) == 18);
static_assert(std::size(repairBarrierTags) == 16);
static_assert(std::size(headingTags) == 6);
static_assert(std::size(inlineTags) == 27);
static_assert(std::size(scopingTags) == 9);

using TagFlagMap = PointerHashMap<StringData, unsigned>;
// Null until the first call of flagMap().
TagFlagMap* tagFlagMap;

// The map is keyed by the address of the interned body, so a lookup compares pointers and not
// letters.
template <size_t count>
void enter(TagFlagMap& map, const char* const (&names)[count], unsigned flag)
{
    for (const char* name : names) {
        const InternedString tag(name);
        // Every name is a tag of the name tables, so its interned body lives as long as the map.
        if (!HTMLTagTable::rowOf(tag))
            OS::fatalError("tree builder tag set names an unknown tag");
        // Flags from earlier lists are kept. "a" holds 1 when the inline list arrives and leaves
        // with 1 | 8 = 9.
        const unsigned flags = map.get(tag.impl());
        // Only a repeat within one list is fatal, since the same name in two lists carries
        // different bits. A set that fails ends here too.
        if ((flags & flag) || !map.set(tag.impl(), flags | flag))
            OS::fatalError("tree builder tag set lists a tag twice");
    }
}

TagFlagMap& flagMap()
{
    if (!tagFlagMap) {
        TagFlagMap& map = staticObject(tagFlagMap);
        enter(map, formattingTags, Formatting);
        enter(map, repairBarrierTags, RepairBarrier);
        enter(map, headingTags, Heading);
        enter(map, inlineTags, Inline);
        enter(map, scopingTags, Scoping);
    }
    return *tagFlagMap;
}

bool hasFlag(const InternedString& tag, unsigned flag)
{
    return flagMap().get(tag.impl()) & flag;
}

}  // namespace

// Builds the map ahead of the first query. A further call finds it built and changes nothing.
void initializeTreeBuilderTagSets()
{
    flagMap();
}

bool HTMLParser::isFormattingTag(const InternedString& tag)
{
    return hasFlag(tag, Formatting);
}

// The answer is inverted: a tag in no list at all, such as an unknown one, counts as affected.
bool HTMLParser::isAffectedByFormattingRepair(const InternedString& tag)
{
    return !hasFlag(tag, RepairBarrier);
}

bool HTMLParser::isHeadingTag(const InternedString& tag)
{
    return hasFlag(tag, Heading);
}

bool HTMLParser::isScopingTag(const InternedString& tag)
{
    return hasFlag(tag, Scoping);
}

bool HTMLParser::isInlineNode(Node* node) const
{
    if (!node)
        return false;
    if (node->isTextNode())
        return true;
    if (!node->isHTMLElement())
        return false;
    // Asked before the map, because the answer depends on this parser and not on the tag alone.
    if (node->localName() == HTMLNames::noscriptTag().localName())
        return !m_fragment;
    return hasFlag(node->localName(), Inline);
}

bool HTMLParser::isTableSectionNode(Node* node)
{
    return hasLocalName(node, HTMLNames::tbodyTag()) || hasLocalName(node, HTMLNames::tfootTag())
        || hasLocalName(node, HTMLNames::theadTag());
}

// The three table tests nest: sections are parts, and parts are table related. Captions and
// columns belong to none of them.
bool HTMLParser::isTablePartNode(Node* node)
{
    return hasLocalName(node, HTMLNames::trTag()) || hasLocalName(node, HTMLNames::tdTag())
        || hasLocalName(node, HTMLNames::thTag()) || isTableSectionNode(node);
}

bool HTMLParser::isTableRelatedNode(Node* node)
{
    return hasLocalName(node, HTMLNames::tableTag()) || isTablePartNode(node);
}
