#!/usr/bin/env bash
# Runs the whole translation-memory benchmark and writes bench/corvane/REPORT.md:
# corpus (build-corpus.sh), queries, Corvane at the real size, at 100k and at 1M units, and
# the peers translate-toolkit and OmegaT on the same memory and queries.
# Usage: run-benchmark.sh BUILD_DIR WORK_DIR     (BUILD_DIR holds bin/corvane_bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-benchmark.sh BUILD_DIR WORK_DIR}" && pwd)
mkdir -p "${2:?usage: run-benchmark.sh BUILD_DIR WORK_DIR}"
work=$(cd "$2" && pwd)
bench=$build/bin/corvane_bench
python=/usr/bin/python3  # the Debian python that translate-toolkit is installed for
export DEBIAN_FRONTEND=noninteractive
need=()
command -v po2tmx >/dev/null || need+=(translate-toolkit)
# translate-toolkit's matcher uses python3-levenshtein when it is there, as it recommends.
/usr/bin/python3 -c "import Levenshtein" 2>/dev/null || need+=(python3-levenshtein)
command -v omegat >/dev/null || need+=(omegat)
command -v msgunfmt >/dev/null || need+=(gettext)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${need[@]}"
fi
[ -f "$work/corpus.tmx" ] || "$here/build-corpus.sh" "$work"
"$bench" prepare "$work/corpus.tmx" "$work" > "$work/prepare.json"
real=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["pairs"])' "$work/prepare.json")
# One core for our lookups, as for the peers' (both run single-threaded).
core=(taskset -c 1)
"${core[@]}" "$bench" measure "$work" "$real" 900 > "$work/corvane-real.json"
"${core[@]}" "$bench" measure "$work" 100000 900 > "$work/corvane-100k.json"
"${core[@]}" "$bench" measure "$work" 1000000 270 > "$work/corvane-1m.json"
# The searches alone at the minimum translators use most (70) and at a low one (30), on the
# memories the measure runs left; the word-level band; agreement with the full scan.
for min in 70 30; do
  for units in 100000 1000000; do
    CORVANE_BENCH_MINIMUM=$min "${core[@]}" "$bench" lookups "$work" "$units" > "$work/lookups-$units-min$min.json" 2>/dev/null
    CORVANE_BENCH_MINIMUM=$min "$bench" verify "$work" "$units" > "$work/verify-$units-min$min.json" || true
  done
done
"${core[@]}" "$bench" band "$work" "$real" > "$work/band.json"

"${core[@]}" "$python" "$here/toolkit_peer.py" "$work/memory-$real.tmx" "$work/queries.tsv" > "$work/toolkit.json"

project=$work/omegat-project
rm -rf "$project"
"$here/../../scripts/omegat-project" "$project"
cp "$work/memory-$real.tmx" "$project/tm/memory.tmx"
echo "benchmark" > "$project/source/one.txt"
rm -f "$work/omegat.json"
OMEGAT_PEER_QUERIES="$work/queries.tsv" OMEGAT_PEER_OUT="$work/omegat.json" \
  "${core[@]}" omegat "$project" --mode=console-translate --quiet --script="$here/omegat_peer.groovy" \
  > "$work/omegat.log" 2>&1 || true
[ -s "$work/omegat.json" ] || echo '{"peer":"OmegaT","error":"see omegat.log"}' > "$work/omegat.json"

"$python" "$here/make_report.py" "$work" "run-benchmark.sh BUILD_DIR WORK_DIR" > "$here/REPORT.md"
echo "wrote $here/REPORT.md"
