#!/usr/bin/env python3
"""Runs the value rule generator over broken rule lines; each must fail naming its fault.

usage: css_value_rules_checks.py GENERATOR NAMES_FILE RULES_FILE WORK_DIR
"""
import os
import subprocess
import sys

generator, names_file, rules_file, work = sys.argv[1:]
os.makedirs(work, exist_ok=True)
rules = open(rules_file).read()

cases = [
    ("unknown-property", "direction-x: keywords ltr", "unknown property 'direction-x'"),
    ("unknown-keyword", "zoom: keywords bigger", "unknown keyword 'bigger'"),
    ("backwards", "zoom: keywords larger..xx-small", "range 'larger..xx-small' runs backwards"),
    ("twice-in-row", "zoom: keywords auto auto", "keyword 'auto' listed twice in a row"),
    ("second-row", "color: keywords red", "property 'color' has a row already"),
    ("bad-units", "zoom: units length+meters strict", "bad units clause"),
    ("bad-mode", "zoom: units length sometimes", "bad units clause"),
    ("macro", "zoom: @nothing", "unknown macro @nothing"),
    ("longhand", "zoom: special shorthand colour", "unknown longhand 'colour'"),
    ("clause-twice", "zoom: string; string", "clause 'string' given twice"),
]
failures = 0
for name, line, expected in cases:
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as out:
        out.write(rules.replace("\nzoom:", "\n# zoom:") + "\n" + line + "\n")
    result = subprocess.run([sys.executable, generator, names_file, path, os.path.join(work, name + ".h")],
                            capture_output=True, text=True)
    if result.returncode == 0 or expected not in result.stderr:
        print("%s: expected a failure naming %r, got %d: %s" % (name, expected, result.returncode,
                                                                result.stderr.strip()))
        failures += 1
ok = subprocess.run([sys.executable, generator, names_file, rules_file, os.path.join(work, "good.h")])
if ok.returncode:
    print("the real rules failed")
    failures += 1
sys.exit(1 if failures else 0)
