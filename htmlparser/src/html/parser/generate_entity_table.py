#!/usr/bin/env python3
"""Checks entities.tsv and builds the entity look-up from it with gperf.

usage: generate_entity_table.py ENTITIES_TSV GPERF OUTPUT_CPP
Fails unless the table has 262 rows of distinct names, 2 to 8 characters long, none mapping to 0.
"""
import subprocess
import sys

EXPECTED_ROWS = 262


def read_rows(path):
    rows = []
    for number, line in enumerate(open(path, encoding="ascii"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        name, value = line.split("\t")
        rows.append((number, name, int(value)))
    return rows


def check(rows):
    errors = []
    if len(rows) != EXPECTED_ROWS:
        errors.append(f"{len(rows)} rows, expected {EXPECTED_ROWS}")
    seen = set()
    for number, name, value in rows:
        if not 2 <= len(name) <= 8 or not name.isalnum():
            errors.append(f"line {number}: bad name {name!r}")
        if name in seen:
            errors.append(f"line {number}: {name} twice")
        seen.add(name)
        if not 0 < value <= 0x10FFFF:
            errors.append(f"line {number}: bad code point {value}")
    return errors


def main():
    tsv, gperf, output = sys.argv[1:4]
    rows = read_rows(tsv)
    errors = check(rows)
    if errors:
        sys.exit("entities.tsv: " + "; ".join(errors))
    keywords = "\n".join(f"{name}, {value}" for _, name, value in rows)
    source = ("%language=C++\n%struct-type\n%readonly-tables\n%global-table\n%define class-name EntityHash\n"
              "%define lookup-function-name lookup\n%define slot-name name\n"
              "struct HTMLEntity;\n%%\n" + keywords + "\n%%\n")
    generated = subprocess.run([gperf], input=source, capture_output=True, text=True, check=True).stdout
    generated = generated.replace("register ", "")
    with open(output, "w", encoding="ascii") as out:
        out.write("// Generated from entities.tsv by generate_entity_table.py; do not edit.\n")
        out.write("#include <cstring>\n#include \"html/parser/HTMLEntityTable.h\"\n")
        out.write("#pragma GCC diagnostic ignored \"-Wmissing-field-initializers\"\n")
        out.write("#pragma GCC diagnostic ignored \"-Wimplicit-fallthrough\"\n")
        out.write(generated)
        out.write("\nconst HTMLEntity* findHTMLEntity(const char* name, size_t length)\n{\n"
                  "    return EntityHash::lookup(name, length);\n}\n")
        out.write(f"\nconst unsigned htmlEntityCount = {len(rows)};\n")


if __name__ == "__main__":
    main()
