#!/usr/bin/env bash
# The headless main job on the sample deck and memory: Translate to Fuzzy writes the exact
# matches into a copy, stops at the first segment without one and leaves it, and leaves the
# deck itself as it was.
# Usage: MainJobTest.sh PELORIN CORVANE SAMPLES_DIR
set -uo pipefail
pelorin=$1 corvane=$2 samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
source "$(dirname "$0")/../support/cli-checks.sh"

cp "$samples/Pelorin-sample.pptx" "$work/deck.pptx"
"$corvane" create "$work/memory.cvm" --source en-US --target de-DE >/dev/null
"$corvane" import "$work/memory.cvm" "$samples/sample-memory.tmx" >/dev/null
before=$("$pelorin" text "$work/deck.pptx")

out=$("$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" 2>"$work/stderr")
check "translate succeeds" 0 $?
check "says where it stopped and where the copy is" \
  "stopped at Slide 2: \"We installed 340 new systems.\" (best match 99%)|wrote $work/deck.translated.pptx" \
  "$(tr '\n' '|' <<<"$out" | sed 's/|$//')"

copy=$("$pelorin" text "$work/deck.translated.pptx" | head -6 | cut -f2)
check "the exact matches are in the copy, the segment it stopped at is not" \
  "Solarstrom für jedes Dach|Quartalsbericht, Frühjahr 2026|Unsere Ergebnisse|Der Umsatz ist in diesem Quartal um 12 % gestiegen.|We installed 340 new systems.|Customer satisfaction is at 4.6 out of 5." \
  "$(tr '\n' '|' <<<"$copy" | sed 's/|$//')"
check "the deck itself is unchanged" "$before" "$("$pelorin" text "$work/deck.pptx")"

exits_with "the copy may not overwrite the deck" 2 "must not be the deck" \
  "$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --out "$work/deck.pptx"
exits_with "a missing deck is a clear failure" 1 "missing.pptx" \
  "$pelorin" translate "$work/missing.pptx" --memory "$work/memory.cvm"
finish
