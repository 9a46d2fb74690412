#!/usr/bin/env python3
"""Runs the CSS name generator over broken copies of the list; each must fail naming its check.

usage: css_names_checks.py GENERATOR NAMES_FILE GPERF WORK_DIR
"""
import os
import subprocess
import sys

generator, names_file, gperf, work = sys.argv[1:]
os.makedirs(work, exist_ok=True)
lines = open(names_file).read().split("\n")
first_property = lines.index("[properties]") + 1


def variant(name, change):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as out:
        out.write("\n".join(change(list(lines))))
    return path


def drop_last_property(copy):
    del copy[lines.index("[keywords]") - 1]
    return copy


def duplicate_by_case(copy):
    copy[first_property + 1] = "COLOR"  # replaces "direction"
    return copy


def too_long_keyword(copy):
    copy[lines.index("[keywords]") + 1] = "x" * 36
    return copy


def moved_pinned_keyword(copy):
    keywords = lines.index("[keywords]") + 1
    copy[keywords], copy[keywords + 1] = copy[keywords + 1], copy[keywords]
    return copy


cases = [
    ("lost-property", drop_last_property, "properties: 254 names, expected 255"),
    ("duplicate", duplicate_by_case, "'COLOR' duplicates 'color'"),
    ("long-keyword", too_long_keyword, "has 36 characters, outside 2..35"),
    ("pinned", moved_pinned_keyword, "id 1 must be 'inherit'"),
]
failures = 0
for name, change, expected in cases:
    result = subprocess.run([sys.executable, generator, variant(name, change),
                             os.path.join(work, name), gperf], capture_output=True, text=True)
    if result.returncode == 0 or "check failed" not in result.stderr or expected not in result.stderr:
        print("%s: expected a failure naming %r, got %d: %s" % (name, expected, result.returncode,
                                                                result.stderr.strip()))
        failures += 1
ok = subprocess.run([sys.executable, generator, names_file, os.path.join(work, "good"), gperf])
if ok.returncode:
    print("the real list failed")
    failures += 1
sys.exit(1 if failures else 0)
