#!/usr/bin/env bash
# pelorin text, pseudo and restore from the shell, on the kept fixtures: pseudo marks and accents
# every segment, restore gives back every paragraph's text and runs' formatting, and a file
# that is no presentation fails with its reason and leaves nothing behind.
#   ToolTest.sh PELORIN FIXTURE_DIR
set -euo pipefail
pelorin=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for deck in "$fixtures"/*.pptx; do
  name=$(basename "$deck" .pptx)
  "$pelorin" text "$deck" > "$work/$name.txt" || fail "$name: text"
  [ -s "$work/$name.txt" ] || fail "$name: no paragraphs listed"
  "$pelorin" text "$deck" --json > "$work/$name.json" || fail "$name: text --json"
  "$pelorin" pseudo "$deck" "$work/$name-pseudo.pptx" > "$work/$name-pseudo.out" || fail "$name: pseudo"
  grep -q 'segments pseudo-translated' "$work/$name-pseudo.out" || fail "$name: pseudo said $(cat "$work/$name-pseudo.out")"
  "$pelorin" text "$work/$name-pseudo.pptx" > "$work/$name-pseudo.txt" || fail "$name: text of the pseudo file"
  # Every non-blank paragraph of a slide or notes page now starts with a marker.
  if grep -P '^(slide|notes) \d+( \(hidden\))?\t(?!\[)(?!\s*$)(?!↵)' "$work/$name-pseudo.txt"; then fail "$name: paragraphs left unmarked"; fi
  "$pelorin" restore "$work/$name-pseudo.pptx" "$work/$name-restored.pptx" > /dev/null || fail "$name: restore"
  "$pelorin" text "$work/$name-restored.pptx" --json > "$work/$name-restored.json" || fail "$name: text of the restored file"
  diff "$work/$name.json" "$work/$name-restored.json" > /dev/null || fail "$name: restore did not give back the text and formatting"
done

echo "This is not a presentation." > "$work/plain.pptx"
if "$pelorin" pseudo "$work/plain.pptx" "$work/out.pptx" 2> "$work/error.txt"; then fail "pseudo on a text file succeeded"; fi
grep -q 'the file is not a zip package' "$work/error.txt" || fail "pseudo's error: $(cat "$work/error.txt")"
[ ! -e "$work/out.pptx" ] || fail "a failed pseudo left a file"

if [ "$failures" -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "pelorin presentation commands: all passed"
