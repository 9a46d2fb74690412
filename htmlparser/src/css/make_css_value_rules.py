#!/usr/bin/env python3
"""Builds the property value rules from css_value_rules.txt.

usage: make_css_value_rules.py NAMES_FILE RULES_FILE OUTPUT

NAMES_FILE is css_names.txt (property and keyword ids); OUTPUT is the C++ header with the
keyword and longhand pools, the rows in property-id order and the index by property id.
Any failed check stops the build with a message naming the line.
"""
import os
import re
import sys

FIRST_PROPERTY_ID = 1001
UNIT_FLAGS = {"integer": "FInteger", "number": "FNumber", "percent": "FPercent",
              "length": "FLength", "angle": "FAngle", "time": "FTime",
              "non-negative": "FNonNeg"}
STRICTNESS = {"strict": "Parser", "lenient": "Lenient", "always-strict": "Always"}


class RuleError(Exception):
    pass


def read_names(path):
    sections = {}
    current = None
    with open(path, encoding="ascii") as names:
        for raw in names:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = sections.setdefault(line[1:-1], [])
            else:
                current.append(line)
    properties = {name: FIRST_PROPERTY_ID + i for i, name in enumerate(sections["properties"])}
    keywords = {name: i + 1 for i, name in enumerate(sections["keywords"])}
    return properties, keywords


def expand(text, macros):
    for _ in range(16):
        expanded = re.sub(r"@([a-z0-9-]+)", lambda m: macro(m.group(1), macros), text)
        if expanded == text:
            return text
        text = expanded
    raise RuleError("macros nest too deeply")


def macro(name, macros):
    if name not in macros:
        raise RuleError("unknown macro @%s" % name)
    return macros[name]


def camel(name):
    return "".join(part[:1].upper() + part[1:] for part in name.split("-"))


class Row:
    def __init__(self):
        self.keywords = []
        self.quirks = []
        self.longhands = []
        self.flags = []
        self.strictness = "Parser"
        self.string = False
        self.any_keyword = False
        self.special = None


def keyword_ranges(words, keywords):
    ranges = []
    seen = set()
    for word in words:
        first, _, last = word.partition("..")
        last = last or first
        for name in (first, last):
            if name not in keywords:
                raise RuleError("unknown keyword %r" % name)
        low, high = keywords[first], keywords[last]
        if low > high:
            raise RuleError("range %r runs backwards" % word)
        if seen & set(range(low, high + 1)):
            raise RuleError("keyword %r listed twice in a row" % word)
        seen.update(range(low, high + 1))
        ranges.append((low, high))
    return ranges


def parse_clauses(text, properties, keywords):
    row = Row()
    kinds = set()
    for clause in (part.strip() for part in text.split(";")):
        words = clause.split()
        if not words:
            raise RuleError("empty clause")
        kind, args = words[0], words[1:]
        if kind in kinds:
            raise RuleError("clause %r given twice" % kind)
        kinds.add(kind)
        if kind == "keywords":
            row.keywords = keyword_ranges(args, keywords)
        elif kind == "quirks":
            row.quirks = keyword_ranges(args, keywords)
        elif kind in ("string", "any-keyword") and not args:
            setattr(row, "string" if kind == "string" else "any_keyword", True)
        elif kind == "units" and len(args) == 2:
            flags = args[0].split("+")
            if any(flag not in UNIT_FLAGS for flag in flags) or args[1] not in STRICTNESS:
                raise RuleError("bad units clause %r" % clause)
            row.flags = [UNIT_FLAGS[flag] for flag in flags]
            row.strictness = STRICTNESS[args[1]]
        elif kind == "special" and args:
            row.special = "parse%sProperty" % camel(args[0])
            for name in args[1:]:
                if name not in properties:
                    raise RuleError("unknown longhand %r" % name)
                row.longhands.append(properties[name])
        else:
            raise RuleError("bad clause %r" % clause)
    if not (row.keywords or row.string or row.any_keyword or row.flags or row.special):
        raise RuleError("a row must accept something")
    return row


def read_rules(path, properties, keywords):
    macros = {}
    rows = {}
    with open(path, encoding="ascii") as rules:
        for number, raw in enumerate(rules, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            try:
                definition = re.fullmatch(r"@([a-z0-9-]+) = (.+)", line)
                if definition:
                    macros[definition.group(1)] = expand(definition.group(2), macros)
                    continue
                names, colon, clauses = line.partition(":")
                if not colon:
                    raise RuleError("no ':' after the property names")
                row = parse_clauses(expand(clauses, macros), properties, keywords)
                for name in names.split():
                    if name not in properties:
                        raise RuleError("unknown property %r" % name)
                    if properties[name] in rows:
                        raise RuleError("property %r has a row already" % name)
                    rows[properties[name]] = row
            except RuleError as error:
                sys.exit("%s:%d: %s" % (path, number, error))
    return rows


def generate(rows):
    keyword_pool, longhand_pool, lines = [], [], []
    for property_id in sorted(rows):
        row = rows[property_id]
        keywords_begin = len(keyword_pool)
        keyword_pool.extend(row.keywords)
        quirks_begin = len(keyword_pool)
        keyword_pool.extend(row.quirks)
        longhands_begin = len(longhand_pool)
        longhand_pool.extend(row.longhands)
        lines.append("    {%d, %d, %d, %d, %d, %d, %d, %s, CSSUnitStrictness::%s, %s, %s, %s}," % (
            property_id, keywords_begin, len(row.keywords), quirks_begin, len(row.quirks),
            longhands_begin, len(row.longhands), "|".join(row.flags) or "FUnknown",
            row.strictness, str(row.string).lower(), str(row.any_keyword).lower(),
            "&" + row.special if row.special else "nullptr"))
    return (
        "// Generated from css_value_rules.txt; do not edit.\n#pragma once\n\n"
        "static const CSSKeywordRange cssValueRuleKeywords[] = {\n%s\n};\n\n"
        "static const short cssValueRuleLonghands[] = {\n%s\n};\n\n"
        "const CSSValueRule CSSValueRule::rows[] = {\n%s\n};\n\n"
        "static const unsigned cssValueRuleCount = %d;\n"
        % ("\n".join("    {%d, %d}," % pair for pair in keyword_pool) or "    {0, 0},",
           "\n".join("    %d," % ident for ident in longhand_pool) or "    0,",
           "\n".join(lines), len(rows)))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    names_file, rules_file, output = sys.argv[1:]
    properties, keywords = read_names(names_file)
    rows = read_rules(rules_file, properties, keywords)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output + ".tmp", "w", encoding="ascii") as out:
        out.write(generate(rows))
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main()
