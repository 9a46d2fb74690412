#!/usr/bin/env python3
"""Generates the HTML name tables, the element family and the DOCTYPE table from html_tables.txt.

Usage: generate_html_tables.py DATA_FILE EVENT_TYPE_LIST OUTPUT_DIR

Writes into OUTPUT_DIR/html/:
  HTMLNames.h, HTMLNames.cpp     the tag and attribute name constants (HTMLNames::divTag(),
                                 HTMLNames::idAttr()); a '-' or ':' in a local name becomes '_'
                                 ("accept-charset" -> accept_charsetAttr(), "v:stroke" ->
                                 v_strokeTag()), and the tag "*" is starTag().
  HTMLElementClasses.h           the element classes that have no hand-written header
  HTMLTagRows.cpp                one row per tag: creator, tag sets, end tag, priority, children
  HTMLEventAttributes.cpp        the attributes whose value makes an event listener
  DoctypeTable.cpp               the DOCTYPE public identifiers and their parse modes

Every count is checked; a wrong one stops the build with a message that names it.
"""

import os
import re
import sys

EXPECTED = {
    "tags": 118,
    "attributes": 242,
    "shared local names": 12,
    "known tags": 114,
    "tags with a creator": 73,
    "element classes": 60,
    "block tags": 34,
    "inline tags": 51,
    "known tags in neither set": 31,
    "event attributes": 36,
    "DOCTYPE identifiers": 77,
    "DOCTYPE identifiers not quirks in both columns": 4,
}
NOT_KNOWN = ["*", "wbr", "xmp", "xml"]
HANDS_ON = {"-": "none", "form": "form", "parser": "parser"}
MODELS = {"-", "block", "inline"}
MODES = {"quirks": "DoctypeQuirks", "almost": "DoctypeAlmostStrict"}
CLASS_TRAITS = {"own", "interface", "form-arg", "parser-arg", "ignore-attributes", "target",
                "form-leaf", "image-map"}


class TableError(Exception):
    pass


def identifier(name):
    return "star" if name == "*" else re.sub(r"[-:]", "_", name)


def read_sections(path):
    sections = {}
    current = None
    with open(path, encoding="ascii") as data:
        for number, line in enumerate(data, 1):
            text = line.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            header = re.fullmatch(r"\[(\w+)\]", text.strip())
            if header:
                current = sections.setdefault(header.group(1), [])
                continue
            if current is None:
                raise TableError("line %d: a row before the first section" % number)
            current.append((number, text))
    return sections


def read_event_types(path):
    with open(path, encoding="ascii") as header:
        return dict((text, name) for name, text in
                    re.findall(r'EVENT_TYPE\((\w+),\s*"([^"]*)"\)', header.read()))


def parse_children(rule, number):
    """(kind, tag list) of a children field."""
    simple = {"base": "Base", "-": "NoChild", "text": "TextOnly", "heading": "Heading",
              "paragraph": "Paragraph"}
    if rule in simple:
        return simple[rule], []
    for prefix, kind in (("blank+", "BlankTextAndTags"), ("text+", "AnyTextAndTags"),
                         ("inlineorblock+", "InlineOrBlockOrTags")):
        if rule.startswith(prefix):
            return kind, rule[len(prefix):].split(",")
    if rule.endswith("|base"):
        return "TagsElseBase", rule[:-len("|base")].split(",")
    if re.fullmatch(r"[a-z0-9:,]+", rule):
        return "TagsOnly", rule.split(",")
    raise TableError("line %d: unknown children rule %r" % (number, rule))


def parse_tags(rows):
    tags = []
    for number, text in rows:
        fields = text.split()
        if len(fields) != 7:
            raise TableError("line %d: a tag row has 7 fields, not %d" % (number, len(fields)))
        name, cls, hands_on, model, end, priority, children = fields
        if hands_on not in HANDS_ON or model not in MODELS or end not in ("0", "1", "2"):
            raise TableError("line %d: bad hands-on, model or end tag field" % number)
        kind, listed = parse_children(children, number)
        cls, _, renamed = cls.partition("@")
        if (end == "2") != (kind == "NoChild"):
            raise TableError("line %d: end tag 2 goes with the children rule '-' only" % number)
        tags.append(dict(name=name, cls=None if cls == "-" else cls, hands_on=HANDS_ON[hands_on],
                         model=model, end=int(end), priority=int(priority), kind=kind,
                         listed=listed, renamed=renamed or None, number=number))
    return tags


def parse_attributes(rows, event_types):
    attributes = []
    for number, text in rows:
        fields = text.split()
        if len(fields) > 2:
            raise TableError("line %d: an attribute row has 1 or 2 fields" % number)
        event = fields[1] if len(fields) == 2 else None
        if event is not None and event not in event_types:
            raise TableError("line %d: event type %r is not in the event type list" % (number, event))
        attributes.append(dict(name=fields[0], event=event and event_types[event]))
    return attributes


def parse_doctypes(rows):
    doctypes = []
    for number, text in rows:
        fields = text.split(None, 2)
        if len(fields) != 3 or fields[0] not in MODES or fields[1] not in MODES:
            raise TableError("line %d: a DOCTYPE row is: mode mode identifier" % number)
        doctypes.append((fields[2].strip(), fields[0], fields[1], number))
    return doctypes


def parse_classes(rows):
    classes = []
    for number, text in rows:
        fields = text.split()
        if len(fields) != 3:
            raise TableError("line %d: a class row has 3 fields" % number)
        traits = {}
        for trait in fields[2].split(","):
            if trait == "-":
                continue
            key, _, value = trait.partition("=")
            if key not in CLASS_TRAITS and key != "row":
                raise TableError("line %d: unknown class trait %r" % (number, key))
            traits[key] = value
        bases = [] if fields[1] == "-" else fields[1].split(",")
        classes.append(dict(name=fields[0], bases=bases, traits=traits, number=number))
    return classes


def check_count(what, actual):
    if actual != EXPECTED[what]:
        raise TableError("%s: %d, expected %d" % (what, actual, EXPECTED[what]))


def check(tags, attributes, doctypes, classes):
    tag_names = [tag["name"] for tag in tags]
    attribute_names = [attribute["name"] for attribute in attributes]
    check_count("tags", len(set(tag_names)))
    check_count("attributes", len(set(attribute_names)))
    if len(tag_names) != len(set(tag_names)) or len(attribute_names) != len(set(attribute_names)):
        raise TableError("a tag or attribute is listed twice")
    for name in tag_names + attribute_names:
        if name != "*" and not re.fullmatch(r"[a-z][a-z0-9:-]*", name):
            raise TableError("local name %r is not lower-case ASCII" % name)
    check_count("shared local names", len(set(tag_names) & set(attribute_names)))
    known = known_tags(tags)
    check_count("known tags", len(known))
    with_creator = [tag for tag in tags if tag["cls"]]
    check_count("tags with a creator", len(with_creator))
    block = {tag["name"] for tag in tags if tag["model"] == "block"}
    inline = {tag["name"] for tag in tags if tag["model"] == "inline"}
    check_count("block tags", len(block))
    check_count("inline tags", len(inline))
    check_count("known tags in neither set", len(set(known) - block - inline))
    for tag in tags:
        for listed in tag["listed"] + ([tag["renamed"]] if tag["renamed"] else []):
            if listed not in tag_names:
                raise TableError("line %d: child tag %r is not a tag" % (tag["number"], listed))
    check_count("event attributes", sum(1 for attribute in attributes if attribute["event"]))
    identifiers = [doctype[0] for doctype in doctypes]
    check_count("DOCTYPE identifiers", len(set(identifiers)))
    for identifier_text, _, _, number in doctypes:
        if identifier_text != identifier_text.lower() or not 4 <= len(identifier_text) <= 80:
            raise TableError("line %d: a DOCTYPE identifier is lower case, 4 to 80 bytes" % number)
    check_count("DOCTYPE identifiers not quirks in both columns",
                sum(1 for doctype in doctypes if doctype[1:3] != ("quirks", "quirks")))
    class_names = [cls["name"] for cls in classes]
    seen = set()
    for cls in classes:
        for base in cls["bases"]:
            if base != "HTMLElement" and base not in seen:
                raise TableError("line %d: base %s is not listed before %s" % (cls["number"], base, cls["name"]))
        if "row" in cls["traits"] and cls["traits"]["row"] not in tag_names:
            raise TableError("line %d: row tag %r is not a tag" % (cls["number"], cls["traits"]["row"]))
        seen.add(cls["name"])
    element_classes = {tag["cls"] for tag in with_creator}
    check_count("element classes", len(element_classes))
    for name in element_classes:
        if name not in class_names:
            raise TableError("class %s has no row in [classes]" % name)


def known_tags(tags):
    return [tag["name"] for tag in tags if tag["name"] not in NOT_KNOWN]


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="ascii") as old:
            if old.read() == text:
                return
    with open(path, "w", encoding="ascii") as out:
        out.write(text)


GENERATED = "// Generated by generate_html_tables.py from html_tables.txt; do not edit.\n"


def names_header(tags, attributes):
    lines = [GENERATED, "#pragma once", "", "#include <cstdint>", "", '#include "dom/QualifiedName.h"', "",
             "namespace HTMLNames {", "",
             "// Tags in table order; the known tags are the contiguous run from aTagIndex to videoTagIndex.",
             "enum TagIndex : unsigned {"]
    lines += ["    %sTagIndex," % identifier(tag["name"]) for tag in tags]
    lines += ["    tagCount", "};", "", "enum AttrIndex : unsigned {"]
    lines += ["    %sAttrIndex," % identifier(attribute["name"]) for attribute in attributes]
    lines += ["    attrCount", "};", "",
              "extern const char* const tagLocalNames[tagCount];",
              "extern const char* const attrLocalNames[attrCount];",
              "// Valid between HTMLNameTables::init and HTMLNameTables::teardown.",
              "extern const QualifiedName* tagNames[tagCount];",
              "extern const QualifiedName* attrNames[attrCount];", "",
              "constexpr unsigned firstKnownTagIndex = aTagIndex;",
              "constexpr unsigned knownTagCount = videoTagIndex - aTagIndex + 1;", ""]
    lines += ["inline const QualifiedName& %sTag() { return *tagNames[%sTagIndex]; }" % (identifier(tag["name"]), identifier(tag["name"]))
              for tag in tags]
    lines += [""]
    lines += ["inline const QualifiedName& %sAttr() { return *attrNames[%sAttrIndex]; }" % (identifier(a["name"]), identifier(a["name"]))
              for a in attributes]
    lines += ["", "}  // namespace HTMLNames", "",
              "namespace HTMLNameTables {", "",
              "// Makes the 360 permanent names once; again after teardown.",
              "void init();",
              "void teardown();",
              "// The known tags: stores their count and returns the first.",
              "const QualifiedName* const* getHTMLTags(uint64_t& count);", "",
              "}  // namespace HTMLNameTables", ""]
    return "\n".join(lines)


def names_source(tags, attributes):
    lines = [GENERATED, '#include "html/HTMLNames.h"', "", "namespace HTMLNames {", "",
             "const char* const tagLocalNames[tagCount] = {"]
    lines += ['    "%s",' % tag["name"] for tag in tags]
    lines += ["};", "", "const char* const attrLocalNames[attrCount] = {"]
    lines += ['    "%s",' % attribute["name"] for attribute in attributes]
    lines += ["};", "", "const QualifiedName* tagNames[tagCount];",
              "const QualifiedName* attrNames[attrCount];", "", "}  // namespace HTMLNames", ""]
    return "\n".join(lines)


CHILD_RULES = ["Base", "NoChild", "TextOnly", "BlankTextAndTags", "AnyTextAndTags", "TagsOnly",
               "TagsElseBase", "Heading", "InlineOrBlockOrTags", "Paragraph"]


def creator_name(tag):
    suffix = {"none": "", "form": "WithForm", "parser": "WithParserFlag"}[tag["hands_on"]]
    if tag["renamed"]:
        suffix += "Named" + identifier(tag["renamed"]).capitalize()
    return "create" + tag["cls"] + suffix


def creator(tag):
    args = {"none": "", "form": ", form", "parser": ", createdByParser"}[tag["hands_on"]]
    lines = ["CountedPtr<HTMLElement> %s(const QualifiedName& tag, Document* document, HTMLFormElement* form,"
             % creator_name(tag),
             "    bool createdByParser)", "{"]
    name = "tag"
    if tag["renamed"]:
        lines.append("    QualifiedName renamed(tag.prefix(), HTMLNames::%sTag().localName(), tag.namespaceURI());"
                     % identifier(tag["renamed"]))
        name = "renamed"
    lines += ["    return new %s(%s, document%s);" % (tag["cls"], name, args), "}", ""]
    return lines


def tag_rows_source(tags):
    lines = [GENERATED, '#include "html/HTMLElementClasses.h"', '#include "html/HTMLTagRow.h"', "",
             "namespace {", "", "// Creators, one per class and what it hands the constructor.", ""]
    done = set()
    for tag in tags:
        if tag["cls"] and creator_name(tag) not in done:
            done.add(creator_name(tag))
            lines += creator(tag)
    for tag in tags:
        if tag["listed"]:
            lines.append("const unsigned short %sChildTags[] = { %s };" % (identifier(tag["name"]), ", ".join(
                "HTMLNames::%sTagIndex" % identifier(listed) for listed in tag["listed"])))
    lines += ["", "}  // namespace", "", "const HTMLTagRow htmlTagRows[HTMLNames::tagCount] = {"]
    known = set(known_tags(tags))
    for tag in tags:
        model = {"-": "HTMLTagRow::NoModel", "block": "HTMLTagRow::Block", "inline": "HTMLTagRow::Inline"}[tag["model"]]
        children = ("%sChildTags, %d" % (identifier(tag["name"]), len(tag["listed"]))) if tag["listed"] else "nullptr, 0"
        lines.append("    { %s, %s, %s, %d, %d, HTMLTagRow::%s, %s },  // %s" % (
            creator_name(tag) if tag["cls"] else "nullptr", model, "true" if tag["name"] in known else "false",
            tag["end"], tag["priority"], tag["kind"], children, tag["name"]))
    lines += ["};", ""]
    return "\n".join(lines)


def class_declaration(cls):
    traits = cls["traits"]
    name = cls["name"]
    if "interface" in traits:
        return ["class %s {" % name, "public:", "    virtual ~%s() = default;" % name, "};", ""]
    primary = cls["bases"][0]
    lines = ["class %s : %s {" % (name, ", ".join("public " + base for base in cls["bases"])), "public:"]
    base_args = "tag, document"
    if "form-arg" in traits:
        lines.append("    %s(const QualifiedName& tag, Document* document, HTMLFormElement* form = nullptr)" % name)
        if primary in FORM_ARG_CLASSES:
            base_args += ", form"
    elif "parser-arg" in traits:
        lines.append("    %s(const QualifiedName& tag, Document* document, bool createdByParser = false)" % name)
    else:
        lines.append("    %s(const QualifiedName& tag, Document* document)" % name)
    lines.append("        : %s(%s)" % (primary, base_args))
    if "row" in traits:
        lines += ["    {", "        setTagRow(HTMLNames::%sTagIndex);" % identifier(traits["row"]), "    }"]
    else:
        lines.append("    {\n    }")
    if "image-map" in traits:
        lines.append("    ~%s() override { document()->removeImageMap(this); }" % name)
    if "ignore-attributes" in traits:
        lines.append("    void parseMappedAttribute(Attribute*) override {}")
    if "target" in traits:
        lines.append("    String target() const override { return getAttributeQName(HTMLNames::targetAttr()); }")
    if "form-leaf" in traits:
        lines.append("    ContainerNode* parserAddChild(CountedPtr<Node> child) override { return addChildKeepingFormLeaf(std::move(child)); }")
    lines += ["};", ""]
    return lines


FORM_ARG_CLASSES = set()


def classes_header(classes):
    FORM_ARG_CLASSES.update(cls["name"] for cls in classes if "form-arg" in cls["traits"])
    lines = [GENERATED, "// The element classes in base order; a hand-written class is included where it falls.",
             "#pragma once", "", "#include <utility>", "", '#include "dom/Document.h"', '#include "html/HTMLElement.h"',
             '#include "html/HTMLNames.h"', "", "class HTMLFormElement;", ""]
    for cls in classes:
        if "own" in cls["traits"]:
            lines += ['#include "html/%s.h"' % cls["name"], ""]
        else:
            lines += class_declaration(cls)
    return "\n".join(lines)


def event_attributes_source(attributes):
    lines = [GENERATED, '#include "html/HTMLEventAttributes.h"', "",
             "const HTMLEventAttribute htmlEventAttributes[htmlEventAttributeCount] = {"]
    lines += ["    { HTMLNames::%sAttrIndex, EventTypeNames::%sIndex }," % (identifier(a["name"]), a["event"])
              for a in attributes if a["event"]]
    lines += ["};", ""]
    return "\n".join(lines)


def fnv(seed, text):
    value = (2166136261 ^ seed) & 0xFFFFFFFF
    for byte in text.encode("ascii"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def perfect_hash(keys, slots, buckets):
    """Displacements per bucket so that fnv(displacement, key) % slots is free for every key."""
    grouped = [[] for _ in range(buckets)]
    for key in keys:
        grouped[fnv(0, key) % buckets].append(key)
    displacement = [0] * buckets
    table = [None] * slots
    for bucket in sorted(range(buckets), key=lambda b: -len(grouped[b])):
        if not grouped[bucket]:
            continue
        for seed in range(1, 1 << 16):
            places = [fnv(seed, key) % slots for key in grouped[bucket]]
            if len(set(places)) == len(places) and all(table[p] is None for p in places):
                for place, key in zip(places, grouped[bucket]):
                    table[place] = key
                displacement[bucket] = seed
                break
        else:
            raise TableError("no perfect hash for the DOCTYPE identifiers")
    return displacement, table


def doctype_source(doctypes):
    slots, buckets = 128, 32
    modes = dict((doctype[0], doctype[1:3]) for doctype in doctypes)
    displacement, table = perfect_hash([doctype[0] for doctype in doctypes], slots, buckets)
    lines = [GENERATED, '#include "html/DoctypeTable.h"', "", "#include <cstring>", "", "namespace {", "",
             "constexpr unsigned slotCount = %d;" % slots, "constexpr unsigned bucketCount = %d;" % buckets, "",
             "unsigned hash(unsigned seed, const char* bytes, size_t length)", "{",
             "    unsigned value = 2166136261u ^ seed;", "    for (size_t i = 0; i < length; ++i)",
             "        value = (value ^ static_cast<unsigned char>(bytes[i])) * 16777619u;", "    return value;", "}", "",
             "const unsigned short displacements[bucketCount] = { %s };" % ", ".join(map(str, displacement)), "",
             "const DoctypeRow slots[slotCount] = {"]
    for key in table:
        if key is None:
            lines.append("    { nullptr, 0, DoctypeQuirks, DoctypeQuirks },")
        else:
            without, with_system = modes[key]
            lines.append('    { "%s", %d, %s, %s },' % (key.replace("\\", "\\\\").replace('"', '\\"'), len(key),
                                                      MODES[without], MODES[with_system]))
    lines += ["};", "", "}  // namespace", "",
              "const DoctypeRow* lookupDoctypePublicId(const char* bytes, size_t length)", "{",
              "    if (length < doctypeMinLength || length > doctypeMaxLength)", "        return nullptr;",
              "    unsigned seed = displacements[hash(0, bytes, length) % bucketCount];",
              "    const DoctypeRow& row = slots[hash(seed, bytes, length) % slotCount];",
              "    if (row.length != length || std::memcmp(row.identifier, bytes, length))", "        return nullptr;",
              "    return &row;", "}", ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    data_file, event_list, output_dir = argv[1:]
    try:
        sections = read_sections(data_file)
        for name in ("tags", "attributes", "doctypes", "classes"):
            if name not in sections:
                raise TableError("section [%s] is missing" % name)
        tags = parse_tags(sections["tags"])
        attributes = parse_attributes(sections["attributes"], read_event_types(event_list))
        doctypes = parse_doctypes(sections["doctypes"])
        classes = parse_classes(sections["classes"])
        check(tags, attributes, doctypes, classes)
        known = known_tags(tags)
        if known != [tag["name"] for tag in tags[1:1 + len(known)]] or known[0] != "a" or known[-1] != "video":
            raise TableError("the known tags must run from 'a' to 'video' right after '*'")
    except TableError as error:
        sys.stderr.write("%s: %s\n" % (data_file, error))
        return 1
    out = os.path.join(output_dir, "html")
    os.makedirs(out, exist_ok=True)
    write_if_changed(os.path.join(out, "HTMLNames.h"), names_header(tags, attributes))
    write_if_changed(os.path.join(out, "HTMLNames.cpp"), names_source(tags, attributes))
    write_if_changed(os.path.join(out, "HTMLElementClasses.h"), classes_header(classes))
    write_if_changed(os.path.join(out, "HTMLTagRows.cpp"), tag_rows_source(tags))
    write_if_changed(os.path.join(out, "HTMLEventAttributes.cpp"), event_attributes_source(attributes))
    try:
        write_if_changed(os.path.join(out, "DoctypeTable.cpp"), doctype_source(doctypes))
    except TableError as error:
        sys.stderr.write("%s: %s\n" % (data_file, error))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
