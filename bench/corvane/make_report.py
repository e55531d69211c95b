#!/usr/bin/python3
# Writes the benchmark report (Markdown) from the JSON files run-benchmark.sh left in WORK_DIR.
# Usage: make_report.py WORK_DIR COMMAND
import json
import os
import platform
import subprocess
import sys

work, command = sys.argv[1], sys.argv[2]


def load(name):
    path = os.path.join(work, name)
    with open(path, encoding="utf-8") as f:
        return json.loads(f.read().strip().splitlines()[-1])


def ms(value):
    return f"{value:.3f}" if value < 10 else f"{value:.1f}"


def recall(pair):
    hit, total = pair
    return f"{100.0 * hit / total:.2f}% ({hit}/{total})" if total else "n/a (no such queries)"


prepare = load("prepare.json")
ours = {name: load(f"corvane-{name}.json") for name in ("real", "100k", "1m")}
toolkit, omegat = load("toolkit.json"), load("omegat.json")
cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"], capture_output=True,
                     text=True).stdout.strip()
load_avg = os.getloadavg()

print("# Translation-memory benchmark")
print()
print(f"Produced by `bench/corvane/{command}` on {platform.node()} ({cpu}, {os.cpu_count()} cores; load average "
      f"{load_avg[0]:.1f} when the report was written: other work shared the machine). Every lookup runs on one "
      "core (`taskset -c 1`), threshold 50%, 10 matches kept.")
print()
print(f"Corpus: the German gettext catalogs of Debian packages (see `build-corpus.sh`), {prepare['pairs']} unique "
      f"English sources in the memory; {prepare['queries']} queries: 1000 held-out sources, 300 exact copies and "
      "300 each of one word deleted, replaced, inserted, two words swapped, case changed, final punctuation "
      "changed, a number changed.")
print()
print("## Corvane")
print()
print("| units | import | open | lookup p50 | p90 | p99 | max | lookups/s | resident after open | recall, best >= 95 | recall, best 70-94 |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for name in ("real", "100k", "1m"):
    r = ours[name]
    print(f"| {r['units']} | {r['import_s']:.2f} s | {r['open_s']:.2f} s | {ms(r['p50_ms'])} ms | {ms(r['p90_ms'])} ms | "
          f"{ms(r['p99_ms'])} ms | {ms(r['max_ms'])} ms | {r['lookups_per_s']:.0f} | "
          f"{r['rss_open_mib'] - r['rss_before_mib']:.0f} MiB (process {r['rss_after_mib']:.0f} MiB) | "
          f"{recall(r['recall95'])} | {recall(r['recall70'])} |")
print()
print("Import is a TMX file read into a new memory in one transaction (parse, store, index). Open is reading the "
      "memory file and rebuilding the source index. A lookup is a whole search as the objects run it: near-exact "
      "tier, fuzzy index, and the matched units read from the store. Resident memory is what opening the memory "
      "added to the process. Recall compares the best value the index finds with the best value an exhaustive "
      "scan with the same scorer finds, on a sample of the queries (the number in brackets).")
print()
print("p99 by kind of query:")
print()
kinds = sorted(ours["100k"]["by_kind_p99_ms"])
print("| units | " + " | ".join(kinds) + " |")
print("|---|" + "---|" * len(kinds))
for name in ("real", "100k", "1m"):
    r = ours[name]
    print(f"| {r['units']} | " + " | ".join(ms(r['by_kind_p99_ms'][k]) + " ms" for k in kinds) + " |")
print()
print("## Side by side with the peers")
print()
print(f"Same memory ({ours['real']['units']} units) and every tenth query ({ours['real']['sample']} queries), one core.")
print()
print("| engine | p50 | p90 | p99 |")
print("|---|---|---|---|")
r = ours["real"]
print(f"| Corvane | {ms(r['sample_p50_ms'])} ms | {ms(r['sample_p90_ms'])} ms | {ms(r['sample_p99_ms'])} ms |")
for peer in (toolkit, omegat):
    if "error" in peer:
        print(f"| {peer['peer']} | could not be run: {peer['error']} | | |")
    else:
        print(f"| {peer['peer']} | {ms(peer['p50_ms'])} ms | {ms(peer['p90_ms'])} ms | {ms(peer['p99_ms'])} ms |")
print()
print("translate-toolkit: `translate.search.match.matcher` with 10 candidates, minimum similarity 50 and "
      "max_length raised from 70 to 2000 characters so that it searches the same memory (with its default it "
      "skips every unit longer than 70 characters), python3-levenshtein installed. OmegaT 3.6: its match "
      "finder (`FindMatches`, as the match pane uses it) called from a console-mode script on a project whose "
      "tm/ folder holds the memory; OmegaT 3.6 applies its own fixed threshold, which cannot be set to 50%.")
