#!/usr/bin/env bash
# Translate to Fuzzy through decks with a memory imported from a plain TMX file that holds every
# paragraph of the deck: titles and headings formatted as a whole are exact matches for their
# plain units, so the run goes on past them and stops only at a segment formatted within itself;
# every paragraph it replaced keeps its runs' formatting (font, size, bold, italic, underline,
# colour ...): only the words change.
# Usage: PlainMemoryTest.sh PELORIN CORVANE SAMPLES_DIR PPTX_DIR
set -uo pipefail
pelorin=$1 corvane=$2 samples=$3 pptx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
source "$(dirname "$0")/../support/cli-checks.sh"

xml_escaped() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' <<<"$1"; }

# A TMX with one unit per sentence of the deck's paragraphs, "DE " before each, but for
# the units given whole after the deck.
plain_tmx() {
  local deck=$1 units=${2:-}
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<tmx version="1.4"><header creationtool="test" creationtoolversion="1" datatype="plaintext"'
  echo ' segtype="sentence" adminlang="en-US" srclang="en-US" o-tmf="test"/><body>'
  [ -n "$units" ] && echo "$units"
  "$pelorin" text "$deck" | cut -f2 | sed -e 's/↵/\n/g' -e 's/\([.?!]\) /\1\n/g' | grep -v '^ *$' | sort -u | while IFS= read -r text; do
    [ -n "$units" ] && grep -qF "<seg>$(xml_escaped "$text")</seg>" <<<"$units" && continue
    local seg
    seg=$(xml_escaped "$text")
    echo "<tu><tuv xml:lang=\"en-US\"><seg>$seg</seg></tuv><tuv xml:lang=\"de-DE\"><seg>DE $seg</seg></tuv></tu>"
  done
  echo '</body></tmx>'
}

# A paragraph's runs without their text, neighbours that look the same taken as one: a target
# run that differs from the run before it only in its language is no change of formatting.
run_formats() {
  sed -E -e 's/"text": "([^"\\]|\\.)*", //g' -e ':again' -e 's/(\{[^{}]*\}), \1/\1/' -e 't again' <<<"$1"
}

# The runs of each paragraph without their text, one paragraph a line, for the paragraphs
# whose text differs between the two decks.
formats_of_replaced() {
  paste -d '\t' <("$pelorin" text --json "$1") <("$pelorin" text --json "$2") | while IFS=$'\t' read -r before after; do
    local textBefore textAfter
    textBefore=$(sed -E 's/^.*"text": "(([^"\\]|\\.)*)", "runs".*$/\1/' <<<"$before")
    textAfter=$(sed -E 's/^.*"text": "(([^"\\]|\\.)*)", "runs".*$/\1/' <<<"$after")
    [ "$textBefore" == "$textAfter" ] && continue
    echo "$(run_formats "$before")"$'\t'"$(run_formats "$after")"
  done
}

run_through() {  # NAME DECK WHERE_IT_STOPS [UNITS]
  local name=$1 deck=$2 stop=$3
  plain_tmx "$deck" "${4:-}" >"$work/$name.tmx"
  "$corvane" create "$work/$name.cvm" --source en-US --target de-DE >/dev/null
  "$corvane" import "$work/$name.cvm" "$work/$name.tmx" >/dev/null
  local out
  out=$("$pelorin" translate "$deck" --memory "$work/$name.cvm" --out "$work/$name.out.pptx" 2>"$work/stderr")
  check "$name: translate succeeds" 0 $?
  check "$name: goes on past the titles formatted as a whole" "$stop" "$(head -1 <<<"$out")"
  local replaced same=0 differ=0
  replaced=$(formats_of_replaced "$deck" "$work/$name.out.pptx")
  while IFS=$'\t' read -r before after; do
    [ -z "$before" ] && continue
    if [ "$before" == "$after" ]; then same=$((same + 1)); else
      differ=$((differ + 1)); echo "  before: $before"; echo "  after:  $after"; fi
  done <<<"$replaced"
  check "$name: every replaced paragraph keeps its runs' formatting" "0" "$differ"
  if [ "$same" -gt 0 ]; then pass "$name: $same paragraphs replaced"; else fail "$name: nothing was replaced"; fi
}

# The sample's one segment formatted within itself (a bold number) has a unit formatted alike,
# as the memory's own export writes it; past it come the table's bold headers, plain in the TMX.
formatted_unit='<tu><tuv xml:lang="en-US"><prop type="x-corvane-format">28:;3:b;10:;</prop>
<seg>Customer satisfaction is at 4.6 out of 5.</seg></tuv><tuv xml:lang="de-DE">
<prop type="x-corvane-rtf">{\rtf1\ansi\deff0{\fonttbl{\f0 DejaVu Sans;}}{\colortbl;\red31\green42\blue54;}\f0\fs48\cf1 DE Customer satisfaction is at {\b 4.6} out of 5.}</prop>
<prop type="x-corvane-format">31:;3:b;10:;</prop><seg>DE Customer satisfaction is at 4.6 out of 5.</seg></tuv></tu>'
run_through sample "$samples/Pelorin-sample.pptx" "every segment had an exact match: all are translated" "$formatted_unit"
run_through impress "$pptx/impress-talk.pptx" 'stopped at Slide 1: "First point with red bold words" (best match 99%)'
run_through pandoc "$pptx/pandoc-talk.pptx" \
  'stopped at Slide 2: "Revenue grew strongly in the third quarter" (best match 99%)'
finish
