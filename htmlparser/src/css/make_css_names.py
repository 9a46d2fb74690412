#!/usr/bin/env python3
"""Builds the CSS name tables from css_names.txt.

usage: make_css_names.py NAMES_FILE OUTPUT_DIR GPERF

Checks the two lists, then writes into OUTPUT_DIR:
  CSSNameIds.h          id constants and limits of both id spaces
  CSSNameTables.h       id-to-name arrays (names as written in the list)
  CSSPropertyHash.h     perfect hash over the lower-cased property names (gperf)
  CSSValueKeywordHash.h perfect hash over the lower-cased keywords (gperf)
Any failed check stops the build with a message naming it.
"""
import os
import subprocess
import sys

FIRST_PROPERTY_ID = 1001
PROPERTY_COUNT = 255
PROPERTY_LENGTHS = (3, 43)
KEYWORD_COUNT = 474
KEYWORD_LENGTHS = (2, 35)

# Ids that other code relies on by number.
PINNED_PROPERTIES = {
    1004: "font", 1007: "font-style", 1008: "font-variant", 1009: "font-weight",
    1014: "background", 1017: "background-color", 1020: "background-position",
    1023: "background-repeat", 1106: "src", 1131: "unicode-range",
    1255: "-webkit-variable-declaration-block",
}
PINNED_KEYWORDS = {
    1: "inherit", 2: "initial", 3: "none", 24: "all", 26: "normal", 248: "auto",
    251: "pointer", 307: "hand",
}


def fail(check):
    sys.exit("css_names.txt: check failed: " + check)


def read_lists(path):
    sections = {}
    current = None
    with open(path, encoding="ascii") as names:
        for number, raw in enumerate(names, 1):
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], [])
                continue
            if current is None:
                fail("line %d: a name before the first [section]" % number)
            if line != line.strip() or not all(33 <= ord(c) <= 126 for c in line):
                fail("line %d: %r is not a bare printable ASCII name" % (number, line))
            current.append(line)
    if set(sections) != {"properties", "keywords"}:
        fail("sections must be exactly [properties] and [keywords], found %s" % sorted(sections))
    return sections["properties"], sections["keywords"]


def check_list(kind, names, count, lengths, first_id, pinned):
    if len(names) != count:
        fail("%s: %d names, expected %d" % (kind, len(names), count))
    seen = {}
    for index, name in enumerate(names):
        if not lengths[0] <= len(name) <= lengths[1]:
            fail("%s: %r has %d characters, outside %d..%d" % (kind, name, len(name), *lengths))
        lower = name.lower()
        if lower in seen:
            fail("%s: %r duplicates %r after lower-casing" % (kind, name, seen[lower]))
        seen[lower] = name
    for ident, name in sorted(pinned.items()):
        if names[ident - first_id] != name:
            fail("%s: id %d must be %r, is %r" % (kind, ident, name, names[ident - first_id]))


def constant_name(prefix, name):
    return prefix + "".join(part[:1].upper() + part[1:] for part in name.split("-") if part)


def constants(kind, prefix, names, first_id):
    rows = []
    seen = set()
    for index, name in enumerate(names):
        constant = constant_name(prefix, name)
        if constant in seen:
            fail("%s: constant %s made twice" % (kind, constant))
        seen.add(constant)
        rows.append("    %s = %d," % (constant, first_id + index))
    return "\n".join(rows)


def c_string(name):
    return '"%s"' % name


def write(path, text):
    with open(path + ".tmp", "w", encoding="ascii") as out:
        out.write(text)
    os.replace(path + ".tmp", path)


def run_gperf(gperf, output, struct, class_name, function, names, first_id):
    keywords = "\n".join("%s, %d" % (name.lower(), first_id + i) for i, name in enumerate(names))
    source = (
        "%%language=C++\n%%readonly-tables\n%%global-table\n%%compare-strncmp\n%%struct-type\n"
        "%%define class-name %s\n%%define lookup-function-name %s\n"
        "%%define word-array-name %sWords\n%%define initializer-suffix ,0\n%%omit-struct-type\n"
        "%%{\n// Generated from css_names.txt; do not edit.\n%%}\n"
        "struct %s { const char* name; int id; };\n%%%%\n%s\n%%%%\n" % (class_name, function, class_name, struct, keywords))
    result = subprocess.run([gperf, "--output-file=" + output + ".tmp"], input=source,
                            text=True, capture_output=True)
    if result.returncode:
        sys.exit("gperf failed for %s:\n%s" % (class_name, result.stderr))
    os.replace(output + ".tmp", output)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    names_file, out_dir, gperf = sys.argv[1:]
    properties, keywords = read_lists(names_file)
    check_list("properties", properties, PROPERTY_COUNT, PROPERTY_LENGTHS, FIRST_PROPERTY_ID,
               PINNED_PROPERTIES)
    check_list("keywords", keywords, KEYWORD_COUNT, KEYWORD_LENGTHS, 1, PINNED_KEYWORDS)
    os.makedirs(out_dir, exist_ok=True)

    last_property = FIRST_PROPERTY_ID + PROPERTY_COUNT - 1
    write(os.path.join(out_dir, "CSSNameIds.h"),
          "// Generated from css_names.txt; do not edit.\n#pragma once\n\n"
          "enum CSSPropertyID {\n    CSSPropertyInvalid = 0,\n%s\n};\n\n"
          "enum CSSValueID {\n    CSSValueInvalid = 0,\n%s\n};\n\n"
          "constexpr int firstCSSProperty = %d;\nconstexpr int lastCSSProperty = %d;\n"
          "constexpr int numCSSProperties = %d;\nconstexpr int lastCSSValueKeyword = %d;\n"
          "constexpr unsigned maxCSSPropertyNameLength = %d;\n"
          "constexpr unsigned maxCSSValueKeywordLength = %d;\n"
          % (constants("properties", "CSSProperty", properties, FIRST_PROPERTY_ID),
             constants("keywords", "CSSValue", keywords, 1), FIRST_PROPERTY_ID, last_property,
             PROPERTY_COUNT, KEYWORD_COUNT, PROPERTY_LENGTHS[1], KEYWORD_LENGTHS[1]))

    write(os.path.join(out_dir, "CSSNameTables.h"),
          "// Generated from css_names.txt; do not edit.\n#pragma once\n\n"
          "// Entry n is the property with id firstCSSProperty + n.\n"
          "static const char* const cssPropertyNameTable[] = {\n%s\n};\n\n"
          "// Entry n is the keyword with id n; entry 0 is no keyword.\n"
          "static const char* const cssValueKeywordNameTable[] = {\n    nullptr,\n%s\n};\n"
          % ("\n".join("    %s," % c_string(n) for n in properties),
             "\n".join("    %s," % c_string(n) for n in keywords)))

    run_gperf(gperf, os.path.join(out_dir, "CSSPropertyHash.h"), "CSSNameHashEntry",
              "CSSPropertyHash", "find", properties, FIRST_PROPERTY_ID)
    run_gperf(gperf, os.path.join(out_dir, "CSSValueKeywordHash.h"), "CSSNameHashEntry",
              "CSSValueKeywordHash", "find", keywords, 1)


if __name__ == "__main__":
    main()
