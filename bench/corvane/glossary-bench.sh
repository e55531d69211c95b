#!/usr/bin/env bash
# A large termbase from the shell: one TBX entry of 3,000 x 3,000 synonyms (about 150 KB), its
# import (time and peak memory) and then opening the memory, which reads no terms.
# Usage: bench/corvane/glossary-bench.sh BUILD_DIR [SYNONYMS]
set -euo pipefail
corvane=$1/bin/corvane
synonyms=${2:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<martif type="TBX"><text><body><termEntry>\n<langSet xml:lang="en">'
  seq 1 "$synonyms" | awk '{printf "<tig><term>s%d</term></tig>", $1}'
  printf '</langSet>\n<langSet xml:lang="de">'
  seq 1 "$synonyms" | awk '{printf "<tig><term>t%d</term></tig>", $1}'
  printf '</langSet>\n</termEntry></body></text></martif>\n'
} > "$work/synonyms.tbx"
echo "termbase: $(stat -c %s "$work/synonyms.tbx") bytes, $synonyms x $synonyms synonyms in one entry"
"$corvane" create "$work/m.cvm" --source en --target de >/dev/null
measure() {  # LABEL COMMAND...
  local label=$1
  shift
  /usr/bin/time -f "$label: %e s, peak resident %M KiB" "$@" >"$work/out" 2>"$work/time" || { cat "$work/out" "$work/time"; exit 1; }
  tail -1 "$work/time"
}
measure "import" "$corvane" import "$work/m.cvm" "$work/synonyms.tbx"
cat "$work/out"
measure "open (info)" "$corvane" info "$work/m.cvm"
measure "open and look up a term" "$corvane" terms "$work/m.cvm" "the s2999 word"
cat "$work/out"
