#!/usr/bin/python3
# translate-toolkit's matcher on the benchmark's memory and every tenth query, at the same
# threshold (50%) and number of candidates (10). Prints one JSON line.
# Usage: toolkit_peer.py MEMORY.tmx QUERIES.tsv
import json
import statistics
import sys
import time

from translate.search import match
from translate.storage import base, tmx

# The matcher keeps candidates in a heap of (similarity, unit) and fails with a TypeError when
# two candidates have the same similarity (units do not compare). Order equal ones by
# identity: the matching itself is unchanged.
base.TranslationUnit.__lt__ = lambda a, b: id(a) < id(b)

STRIDE = 10


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]


def main():
    started = time.perf_counter()
    store = tmx.tmxfile.parsefile(sys.argv[1])
    loaded = time.perf_counter()
    # max_length is raised from its default (70 characters) so that the matcher sees the
    # same memory we search.
    matcher = match.matcher(store, max_candidates=10, min_similarity=50, max_length=2000)
    built = time.perf_counter()
    with open(sys.argv[2], encoding="utf-8") as f:
        queries = [line.rstrip("\n").split("\t", 1)[1] for line in f]
    queries = queries[::STRIDE]
    matcher.matches(queries[0])
    latencies = []
    for q in queries:
        t = time.perf_counter()
        matcher.matches(q)
        latencies.append((time.perf_counter() - t) * 1000)
    print(json.dumps({
        "peer": "translate-toolkit", "units": len(store.units), "load_s": round(loaded - started, 3),
        "build_s": round(built - loaded, 3), "queries": len(queries),
        "p50_ms": round(percentile(latencies, 50), 3), "p90_ms": round(percentile(latencies, 90), 3),
        "p99_ms": round(percentile(latencies, 99), 3), "mean_ms": round(statistics.mean(latencies), 3)}))


main()
