#!/usr/bin/env bash
# The headless main job on the sample deck and memory: Translate to Fuzzy writes the exact
# matches into a copy, stops at the first segment without one and leaves it, and leaves the
# deck itself as it was; from a read-only or write-protected memory as well, storing nothing; and
# it never reports a failure as a result, nor makes or writes anything for a refused input.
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

check "the copy has the deck's mode" "$(stat -c %a "$work/deck.pptx")" "$(stat -c %a "$work/deck.translated.pptx")"
chmod 640 "$work/deck.pptx"
"$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --out "$work/private.pptx" >/dev/null 2>&1
check "a deck only its group may read gives such a copy" 640 "$(stat -c %a "$work/private.pptx")"
chmod 644 "$work/deck.pptx"

# A write-protected memory: the exact matches still go into the copy, nothing is stored.
"$corvane" protect "$work/memory.cvm" on >/dev/null
protected_before=$(sha256sum <"$work/memory.cvm")
out=$("$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --out "$work/protected.pptx" 2>"$work/stderr")
check "translate from a write-protected memory succeeds" 0 $?
check "and says that nothing is stored" 1 "$(grep -c "nothing is stored in $work/memory.cvm" <<<"$out")"
check "the copy from a write-protected memory has the exact matches" "$copy" \
  "$("$pelorin" text "$work/protected.pptx" | head -6 | cut -f2)"
check "the write-protected memory is unchanged" "$protected_before" "$(sha256sum <"$work/memory.cvm")"
"$corvane" protect "$work/memory.cvm" off >/dev/null

# A memory in a folder this user may not write (without root's power over permissions when the
# test runs as root, as CI does).
source "$(dirname "$0")/../support/unprivileged.sh"
unprivileged_for "$pelorin"
mkdir -p "$work/reference" "$work/out" "$work/user"
cp "$work/memory.cvm" "$work/reference/memory.cvm"
chmod 755 "$work"
give_to_user "$work/reference" "$work/out" "$work/user"
chmod 555 "$work/reference"
out=$(XDG_CONFIG_HOME=$work/user/config XDG_DATA_HOME=$work/user/data "${as_user[@]}" \
  "$pelorin" translate "$work/deck.pptx" --memory "$work/reference/memory.cvm" --out "$work/out/copy.pptx" 2>"$work/stderr")
check "translate from a memory in a read-only folder succeeds" 0 $?
check "with one notice that says why" \
  "pelorin translate: memory $work/reference/memory.cvm is open for searching only: its folder cannot be written (Permission denied)" \
  "$(cat "$work/stderr")"
check "the copy from the read-only memory has the exact matches" "$copy" \
  "$("$pelorin" text "$work/out/copy.pptx" | head -6 | cut -f2)"
check "nothing was made beside the read-only memory" "memory.cvm" "$(ls -A "$work/reference")"
chmod 755 "$work/reference"

# A memory that does not take the first translation, without the message a refused write gives:
# the work stops where it began, and that is a failure, not a result.
cp "$work/memory.cvm" "$work/refusing.cvm"
sqlite3 "$work/refusing.cvm" "CREATE TRIGGER refuse BEFORE UPDATE ON units BEGIN SELECT RAISE(ABORT, 'refused'); END;"
exits_with "a memory that fails the store ends the job with exit 1" 1 \
  "the work stopped at Slide 1 (\"Solar Power for Every Roof\"), whose best match is exact: the memory did not take its translation" \
  "$pelorin" translate "$work/deck.pptx" --memory "$work/refusing.cvm" --out "$work/refused.pptx"
check "and writes no copy" "no" "$([ -e "$work/refused.pptx" ] && echo yes || echo no)"

# A refused input changes nothing: no memory made, nothing written to the class store.
exits_with "a memory that does not exist is not made without --create" 1 "there is no memory $work/typo.cvm" \
  "$pelorin" translate "$work/deck.pptx" --memory "$work/typo.cvm"
check "no memory was made" "no" "$([ -e "$work/typo.cvm" ] && echo yes || echo no)"
exits_with "a deck that cannot be read" 1 "nothing.pptx" \
  "$pelorin" translate "$work/nothing.pptx" --memory "$work/new.cvm" --create
check "leaves no memory made" "" "$(ls "$work" | grep '^new\.cvm')"
check "the class store is never written" "no" "$([ -e "$XDG_DATA_HOME/pelorin/classes.ini" ] && echo yes || echo no)"
out=$("$pelorin" translate "$work/deck.pptx" --memory "$work/made.cvm" --create --out "$work/made.pptx" 2>&1)
check "--create makes the memory" 0 $?
check "which then holds nothing to match" "stopped at Slide 1: \"Solar Power for Every Roof\" (best match none)|wrote $work/made.pptx" \
  "$(tr '\n' '|' <<<"$out" | sed 's/|$//')"

exits_with "the copy may not overwrite the deck" 2 "must not be the deck" \
  "$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --out "$work/deck.pptx"
exits_with "a missing deck is a clear failure" 1 "missing.pptx" \
  "$pelorin" translate "$work/missing.pptx" --memory "$work/memory.cvm"
finish
