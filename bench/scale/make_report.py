#!/usr/bin/env python3
"""Writes bench/scale/REPORT.md from what run-bench left in WORK_DIR."""
import json
import platform
import statistics
import sys
from collections import defaultdict

import startup_report

work, units, rounds, command = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
runs = defaultdict(list)
with open(f"{work}/collisions.jsonl") as lines:
    for line in lines:
        r = json.loads(line)
        runs[r["family"]].append(r)


def median(family, key):
    return statistics.median(r[key] for r in runs[family])


with open("/proc/loadavg") as f:
    load = f.read().split()[0]
print("# Engines at scale")
print()
print(f"Produced by `{command}` on {platform.node()} (load average {load} when the report was written: other "
      "work shared the machine). Every measurement runs on one core (`taskset`).")
print()
print("## Sources that differ only in numbers, case or punctuation")
print()
print(f"`corvane_bench collisions WORK_DIR {units} FAMILY`: {units} generated sources of one family imported into a "
      "new memory in one transaction, the memory opened again in the same process (index rebuilt from the file), "
      "then 500 variant searches (half of them held by the memory, half not) at minimum 50 keeping 10 matches, a "
      "first pass and a second. The control's sources differ in a word, so its variants are fuzzy searches; every "
      "other family shares one near-exact key. "
      f"Medians of {rounds} rounds, families interleaved round by round.")
print()
print("| family | import | vs control | open | vs control | first pass p50 | p99 | max | second pass p50 | p99 | first pass processor time p50 | p99 |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|")
for family in ("words", "numbers", "case", "punctuation"):
    if family not in runs:
        continue
    imp, opn = median(family, "import_s"), median(family, "open_s")
    print(f"| {family} | {imp:.2f} s | {imp / median('words', 'import_s'):.2f}x | {opn:.3f} s | "
          f"{opn / median('words', 'open_s'):.2f}x | {median(family, 'first_p50_ms'):.3f} ms | "
          f"{median(family, 'first_p99_ms'):.3f} ms | {median(family, 'first_max_ms'):.3f} ms | "
          f"{median(family, 'second_p50_ms'):.3f} ms | {median(family, 'second_p99_ms'):.3f} ms | "
          f"{median(family, 'first_cpu_p50_ms'):.3f} ms | {median(family, 'first_cpu_p99_ms'):.3f} ms |")
print()
print("Every round:")
print()
print("| family | round | import | open | first pass p99 | second pass p99 | first pass processor time p99 |")
print("|---|---|---|---|---|---|---|")
for family, rs in runs.items():
    for i, r in enumerate(rs, 1):
        print(f"| {family} | {i} | {r['import_s']:.2f} s | {r['open_s']:.3f} s | {r['first_p99_ms']:.3f} ms | "
              f"{r['second_p99_ms']:.3f} ms | {r['first_cpu_p99_ms']:.3f} ms |")
print()
synthetic = []
try:
    with open(f"{work}/synthetic.jsonl") as lines:
        synthetic = [json.loads(line) for line in lines if line.strip()]
except FileNotFoundError:
    pass
def recall(m):
    """The queries whose matches agreed with a full scan, of those checked."""
    if "recall" not in m or m["recall"][1] == 0:
        return "-"
    return f"{m['recall'][0]} of {m['recall'][1]}"


if synthetic:
    print("## First pass and second pass")
    print()
    print("`corvane_bench synthetic WORK_DIR UNITS`: sentences of 3 to 24 words drawn by Zipf's law from 60000 "
          "made-up words (harsher than a real memory: the commonest words are in most units), imported in one "
          "transaction; then, per minimum, the memory opened afresh and 1000 variant searches (one word replaced, "
          "deleted or inserted, or a sentence not held) keeping 10 matches, a first pass on the memory as it opened "
          "and a second. The import closes its memory apart (close: the index kept with the file); each open "
          "reads that kept index. Then 20 of the queries, spread over the four kinds, searched again by the index "
          "and by a full scan with the same scorer: same units, values and order, or not.")
    print()
    print("| units | import | close | minimum | open | first pass p50 | p99 | max | second pass p50 | p99 | "
          "same as a full scan |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for r in synthetic:
        for key in ("min70", "min30"):
            if key in r:
                m = r[key]
                close = f"{r['close_s']:.1f} s" if "close_s" in r else "-"
                print(f"| {r['units']} | {r['import_s']:.1f} s | {close} | {key[3:]} | {m['open_s']:.2f} s | "
                      f"{m['first_p50_ms']:.3f} ms | {m['first_p99_ms']:.3f} ms | {m['first_max_ms']:.3f} ms | "
                      f"{m['second_p50_ms']:.3f} ms | {m['second_p99_ms']:.3f} ms | {recall(m)} |")
    print()
startup_report.section(work)
print("## Goals")
print()
print("| goal | measured | |")
print("|---|---|---|")


def goal(text, measured, met):
    print(f"| {text} | {measured} | {'met' if met else 'not met'} |")


if "numbers" in runs:
    ratio = median("numbers", "import_s") / median("words", "import_s")
    goal(f"import of {units} numbers-only sources within 1.2x the control", f"{ratio:.2f}x", ratio <= 1.2)
    p99 = median("numbers", "first_p99_ms")
    cpu = median("numbers", "first_cpu_p99_ms")
    goal("a number-variant search <= 1 ms p99 (first pass)", f"{p99:.3f} ms wall clock, {cpu:.3f} ms processor time",
         p99 <= 1.0)
    ratio = median("numbers", "open_s") / median("words", "open_s")
    goal("its open within 1.2x the control's", f"{ratio:.2f}x", ratio <= 1.2)
startup_report.goals(work, goal)
for r in synthetic:
    if r["units"] != 1000000:
        continue
    for key, limit in (("min70", 0.5), ("min30", 2.0)):
        if key in r:
            p99 = r[key]["first_p99_ms"]
            goal(f"at 1M units, first-pass p99 <= {limit} ms at minimum {key[3:]} (Zipf-worded memory)", f"{p99:.3f} ms",
                 p99 <= limit)
    checks = [r[key]["recall"] for key in ("min70", "min30") if key in r and "recall" in r[key]]
    if checks:
        same, checked = sum(c[0] for c in checks), sum(c[1] for c in checks)
        goal("at 1M units, recall against a full scan with the same scorer 100 %", f"{same} of {checked} queries",
             same == checked)
    if "min70" in r:
        goal("at 1M units, open <= 0.3 s", f"{r['min70']['open_s']:.2f} s", r["min70"]["open_s"] <= 0.3)
    goal("at 1M units, import <= 8 s", f"{r['import_s']:.1f} s", r["import_s"] <= 8)
