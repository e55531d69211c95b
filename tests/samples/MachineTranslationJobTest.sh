#!/usr/bin/env bash
# `pelorin translate --mt` on the sample deck with the English-Spanish sample memory: the exact
# matches go in as before, every segment without a match gets Apertium's suggestion (segments
# with a fuzzy match are left for the translator), the sources stay kept on the shapes, and
# nothing reaches the memory. A translation server that is down gives its message, without its
# key, and the run goes on without suggestions.
# Usage: MachineTranslationJobTest.sh PELORIN CORVANE SAMPLES_DIR
set -uo pipefail
pelorin=$1 corvane=$2 samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
source "$(dirname "$0")/../support/cli-checks.sh"

cp "$samples/Pelorin-sample.pptx" "$work/deck.pptx"
"$corvane" create "$work/memory.cvm" --source en-US --target es-ES >/dev/null
"$corvane" import "$work/memory.cvm" "$samples/sample-memory-es.tmx" >/dev/null
units_before=$("$corvane" info "$work/memory.cvm" 2>/dev/null | grep -i units)

out=$("$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --mt 2>"$work/stderr")
check "translate --mt succeeds" 0 $?
check "says where it stopped, what machine translation filled, where the copy is" \
  "stopped at Slide 2: \"We installed 340 new systems.\" (best match 99%)|machine translation (apertium) for 7 segments without a match, to be reviewed|wrote $work/deck.translated.pptx" \
  "$(tr '\n' '|' <<<"$out" | sed 's/|$//')"
copy=$("$pelorin" text "$work/deck.translated.pptx")
check "a segment without a match has the suggestion" "slide 4	Cuestiones? Escribe a info@example.com." "$(grep info@ <<<"$copy")"
# The run that holds the suggestion, not merely one before it.
check "the suggestion's runs carry the memory's target language" 1 "$(python3 - "$work/deck.translated.pptx" <<'PY'
import re, sys, zipfile
slide = zipfile.ZipFile(sys.argv[1]).read("ppt/slides/slide4.xml").decode()
print(len(re.findall(r'<a:r><a:rPr lang="es-ES"[^>]*>(?:(?!</a:r>).)*<a:t>Escribe', slide)))
PY
)"
check "a segment with a fuzzy match is left as it was" "slide 2	Customer satisfaction is at 4.6 out of 5." \
  "$(grep satisfaction <<<"$copy")"
check "nothing of it is in the memory" "$units_before" "$("$corvane" info "$work/memory.cvm" 2>/dev/null | grep -i units)"

# In XLIFF the suggestions are machine translation to be reviewed, the memory's translations done.
"$pelorin" extract "$work/deck.translated.pptx" >/dev/null 2>&1
xlf="$work/deck.translated.xlf"
check "an extracted suggestion is marked as machine translation" 1 \
  "$(grep -c '<target state="needs-review-translation" state-qualifier="mt-suggestion">Escribe a info@example.com.</target>' "$xlf")"
check "a translation from the memory is not" 1 "$(grep -c '<target state="translated">Energía solar para cada tejado</target>' "$xlf")"

# extract --mt: the suggestions in the file only, the deck as it was.
cp "$samples/Pelorin-sample.pptx" "$work/fresh.pptx"
fresh_before=$(sha256sum <"$work/fresh.pptx")
out=$("$pelorin" extract "$work/fresh.pptx" --memory "$work/memory.cvm" --mt 2>"$work/stderr")
check "extract --mt succeeds" 0 $?
check "says how many suggestions the file has" \
  "7 segments with machine translation (apertium) to be reviewed" "$(sed -n 2p <<<"$out")"
check "the file marks them" 7 "$(grep -c 'state="needs-review-translation" state-qualifier="mt-suggestion"' "$work/fresh.xlf")"
"$pelorin" extract "$work/fresh.pptx" --memory "$work/memory.cvm" --mt --xliff 2.1 --out "$work/fresh21.xlf" >/dev/null 2>&1
check "2.1 marks them as initial MT suggestions" 7 "$(grep -c 'state="initial" subState="pelorin:mt-suggestion"' "$work/fresh21.xlf")"
check "the deck is not changed" "$fresh_before" "$(sha256sum <"$work/fresh.pptx")"
exits_with "extract --mt needs a memory" 2 "needs the memory" "$pelorin" extract "$work/fresh.pptx" --mt

# The statistics count a suggestion as not yet translated: the copy has as many translated
# segments as Translate to Fuzzy wrote.
"$pelorin" stats "$work/deck.translated.pptx" >/dev/null 2>&1
check "the statistics count only the memory's translations as translated" 4 \
  "$(awk '$1 == "Total" {print $5}' "$work/deck.translated._Report.txt")"

# The suggestions keep their sources: restoring gives back the English deck.
"$pelorin" restore "$work/deck.translated.pptx" "$work/restored.pptx" >/dev/null 2>&1
check "restoring puts every source back" "$("$pelorin" text "$work/deck.pptx")" "$("$pelorin" text "$work/restored.pptx")"

# A server that is down: its message once, no key in it, and the copy all the same.
mkdir -p "$work/config/pelorin"
printf '[MachineTranslation]\nProvider=server\nServerUrl=http://127.0.0.1:9\nServerKey=very-secret-key\nTimeoutMilliseconds=2000\n' \
  >"$work/config/pelorin/Corvane.ini"
out=$("$pelorin" translate "$work/deck.pptx" --memory "$work/memory.cvm" --mt --out "$work/down.pptx" 2>"$work/stderr")
check "with the server down the run goes on" 0 $?
check "and says so" 1 "$(grep -c "the translation server http://127.0.0.1:9 cannot be reached" "$work/stderr")"
check "without the key" 0 "$(grep -c very-secret-key "$work/stderr" <(echo "$out") | awk -F: '{s+=$NF} END {print s}')"
check "no segment is filled" "machine translation (server) for 0 segments without a match, to be reviewed" "$(grep machine <<<"$out")"
check "the copy is written" 1 "$([ -s "$work/down.pptx" ] && echo 1 || echo 0)"
finish
