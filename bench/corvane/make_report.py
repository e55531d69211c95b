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
print("The fuzzy index alone (no near-exact tier, no units read from the store), p99: " +
      ", ".join(f"{ms(ours[name]['index_p99_ms'])} ms at {ours[name]['units']} units" for name in ("real", "100k", "1m")) +
      ".")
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
lookups = {(units, m): load(f"lookups-{units}-min{m}.json") for units in (100000, 1000000) for m in (70, 30)}
verify = {(units, m): load(f"verify-{units}-min{m}.json") for units in (100000, 1000000) for m in (70, 30)}
band = load("band.json")
print("## At minimum 70 and 30")
print()
print("The searches alone (`corvane_bench lookups`) on the same memories: the open in a fresh process, the first "
      "pass over every query on the memory as it opened, and each query's best round after it; and the fuzzy matches "
      "of every query from the index against a full scan (`corvane_bench verify`).")
print()
print("| units | minimum | open | first pass p50 | p99 | max | best round p50 | p90 | p99 | max | queries differing from the full scan |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for (units, m), r in lookups.items():
    v = verify[(units, m)]
    first = (f"{ms(r['first_p50_ms'])} ms | {ms(r['first_p99_ms'])} ms | {ms(r['first_max_ms'])} ms"
             if "first_p50_ms" in r else "- | - | -")
    print(f"| {units} | {m} | {r['open_s']:.2f} s | {first} | {ms(r['p50_ms'])} ms | {ms(r['p90_ms'])} ms | "
          f"{ms(r['p99_ms'])} ms | {ms(r['max_ms'])} ms | {v['differing']} of {v['checked']} |")
print()
print(f"Word-level band: of the held-out queries whose best value on words alone (each word inserted, deleted or "
      f"replaced costing 1, punctuation and placeholders left out) is 70-94, {band['queries']} on the real memory, "
      f"a search at minimum 70 offers a match for {band['offered']} ({band['offered_pct']:.1f}%); OmegaT offered "
      f"99.2% of such queries in the measurement that asked for this. \"attribute %qs specified multiple times\" "
      f"against \"attribute %<fallthrough%> specified multiple times\" is worth {band['placeholder_example']}.")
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
print()
print("## Goals")
print()
k100, m1 = ours["100k"], ours["1m"]


def verdict(ok):
    return "met" if ok else "**not met**"


rows = [
    ("lookup p99 at 100k units <= 1 ms", f"{ms(k100['p99_ms'])} ms", k100["p99_ms"] <= 1.0),
    ("lookup p99 at 1M units <= 10 ms", f"{ms(m1['p99_ms'])} ms", m1["p99_ms"] <= 10.0),
    ("recall 100% for best matches >= 95", f"{recall(k100['recall95'])} at 100k, {recall(m1['recall95'])} at 1M",
     k100["recall95"][0] == k100["recall95"][1] and m1["recall95"][0] == m1["recall95"][1]),
    ("recall >= 99.9% for best matches >= 70", f"{recall(k100['recall70'])} at 100k, {recall(m1['recall70'])} at 1M",
     all(r[1] == 0 or r[0] / r[1] >= 0.999 for r in (k100["recall70"], m1["recall70"]))),
    ("the word-level 70-94 band offered at least as often as OmegaT (99.2%)", f"{band['offered_pct']:.1f}%",
     band["offered_pct"] >= 99.2),
    ("index and full scan agree", ", ".join(f"{v['differing']} differing at {u} units, minimum {m}" for (u, m), v in verify.items()),
     all(v["differing"] == 0 for v in verify.values())),
    ("100k-unit TMX imports in <= 10 s", f"{k100['import_s']:.2f} s", k100["import_s"] <= 10.0),
    ("a memory opens in <= 0.5 s (100k units)", f"{k100['open_s']:.2f} s", k100["open_s"] <= 0.5),
    ("resident memory <= 200 MB at 100k units", f"{k100['rss_after_mib']:.0f} MiB for the whole process",
     k100["rss_after_mib"] <= 200),
    ("p99 better than the peers at the same threshold",
     f"{ms(ours['real']['sample_p99_ms'])} ms against {ms(toolkit.get('p99_ms', 0))} ms and {ms(omegat.get('p99_ms', 0))} ms",
     "error" not in toolkit and "error" not in omegat and ours["real"]["sample_p99_ms"] < min(toolkit["p99_ms"], omegat["p99_ms"])),
]
print("| goal | measured | |")
print("|---|---|---|")
for goal, measured, ok in rows:
    print(f"| {goal} | {measured} | {verdict(ok)} |")
print()
print("Not in the run: the C++ suffix-array matcher quoted as the best open-source engine we know (about 0.04 ms "
      "at the median and 1.5 ms at p99, threshold 50%, 85k units). It was given without a name or a package, so "
      "it could not be installed here; its figures are only quoted, from another machine and corpus.")
